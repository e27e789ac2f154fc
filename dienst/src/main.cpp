/*
 * Passes the arguments to dienst_main, whose result becomes the exit status.
 */
#include "dienst.h"

int main(int argc, char** argv) {
    return ghp::dienst_main(argc, argv);
}
