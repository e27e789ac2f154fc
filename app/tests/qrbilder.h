#pragma once
// QR code pictures made at test time with qrencode, for the reader and the camera suites.

#include <QByteArray>
#include <QImage>

/// The code of the payload, modulgroesse pixels a module, with the quiet zone; null
/// when qrencode fails.
QImage qrBild(const QByteArray& nutzlast, int modulgroesse);

/// A camera's 1280×720 frame: a gray scene with the code of the given module size in the
/// middle, or without a code for an empty payload.
QImage kamerabild(const QByteArray& nutzlast, int modulgroesse, int grauwert = 150);
