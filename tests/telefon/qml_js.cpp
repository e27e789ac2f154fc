// Prints the JavaScript of QML files as JSON, one object per piece: every function, signal
// handler and property binding, with the file, line and column where it starts. Qt's own
// QML parser finds the pieces, so what counts as JavaScript is what the QML engine runs.
// QML of its own newer than the phones' Qt 5.6 comes as an object with "neu", what it is and
// since when: enum, required properties, inline components, and handlers written as
// functions in Connections.
// Usage: ghp-qml-js FILE.qml...   (exit status 1 when a file does not parse)
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>

#include <private/qqmljsast_p.h>
#include <private/qqmljsastvisitor_p.h>
#include <private/qqmljsengine_p.h>
#include <private/qqmljslexer_p.h>
#include <private/qqmljsparser_p.h>

using namespace QQmlJS;

namespace {

class JsSammler : public AST::Visitor {
public:
    JsSammler(const QString& datei, const QString& text, QJsonArray& stuecke)
        : datei(datei), text(text), stuecke(stuecke) {}

    bool visit(AST::UiScriptBinding* b) override { return merken(b->statement); }
    bool visit(AST::UiPublicMember* m) override {
        if (m->isRequired) neu(m->requiredToken, "required property (seit Qt 5.15)");
        return m->statement ? merken(m->statement) : true;
    }
    bool visit(AST::UiSourceElement* e) override {
        AST::FunctionExpression* f = e->sourceElement->asFunctionDefinition();
        if (f && !typen.empty() && typen.back() == QLatin1String("Connections") &&
            QRegularExpression(QStringLiteral("^on[A-Z]")).match(f->name).hasMatch())
            neu(f->identifierToken,
                "function " + f->name.toString() + "() in Connections (seit Qt 5.15)");
        return merken(e->sourceElement);
    }
    bool visit(AST::UiEnumDeclaration* e) override {
        neu(e->enumToken, "enum (seit Qt 5.10)");
        return false;
    }
    bool visit(AST::UiRequired* r) override {
        neu(r->requiredToken, "required (seit Qt 5.15)");
        return false;
    }
    bool visit(AST::UiInlineComponent* c) override {
        neu(c->componentToken, "inline component (seit Qt 5.15)");
        return true;
    }
    // The type of the object each member belongs to, for the handlers of Connections.
    bool visit(AST::UiObjectDefinition* d) override { return betreten(d->qualifiedTypeNameId); }
    void endVisit(AST::UiObjectDefinition*) override { typen.pop_back(); }
    bool visit(AST::UiObjectBinding* b) override { return betreten(b->qualifiedTypeNameId); }
    void endVisit(AST::UiObjectBinding*) override { typen.pop_back(); }
    void throwRecursionDepthError() override {}

private:
    bool betreten(AST::UiQualifiedId* typ) {
        typen.push_back(typ ? typ->name.toString() : QString());
        return true;
    }

    void neu(const SourceLocation& ort, const QString& was) {
        stuecke.append(QJsonObject{{QStringLiteral("datei"), datei},
                                   {QStringLiteral("zeile"), int(ort.startLine)},
                                   {QStringLiteral("spalte"), int(ort.startColumn)},
                                   {QStringLiteral("neu"), was}});
    }

    // The piece's text as the file has it; the walk does not go into JavaScript.
    bool merken(AST::Node* knoten) {
        const SourceLocation anfang = knoten->firstSourceLocation();
        const SourceLocation ende = knoten->lastSourceLocation();
        stuecke.append(QJsonObject{
            {QStringLiteral("datei"), datei},
            {QStringLiteral("zeile"), int(anfang.startLine)},
            {QStringLiteral("spalte"), int(anfang.startColumn)},
            {QStringLiteral("code"), text.mid(anfang.begin(), ende.end() - anfang.begin())}});
        return false;
    }

    const QString& datei;
    const QString& text;
    QJsonArray& stuecke;
    QStringList typen;
};

bool sammeln(const QString& datei, QJsonArray& stuecke) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << datei << ": nicht lesbar\n";
        return false;
    }
    const QString text = QString::fromUtf8(f.readAll());
    Engine engine;
    Lexer lexer(&engine);
    lexer.setCode(text, 1, true);
    Parser parser(&engine);
    if (!parser.parse()) {
        for (const DiagnosticMessage& m : parser.diagnosticMessages())
            QTextStream(stderr) << datei << ':' << m.loc.startLine << ": " << m.message << '\n';
        return false;
    }
    JsSammler sammler(datei, text, stuecke);
    parser.ast()->accept(&sammler);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QJsonArray stuecke;
    bool gut = true;
    for (const QString& datei : app.arguments().mid(1))
        gut = sammeln(datei, stuecke) && gut;
    QTextStream(stdout) << QJsonDocument(stuecke).toJson(QJsonDocument::Compact);
    return gut ? 0 : 1;
}
