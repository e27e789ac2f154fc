// The C++ part of the test stand-in for Sailfish.Silica: what QML alone cannot declare.

#include "enterkey.h"
#include "seitenstapel_verweis.h"
#include "systemdienste.h"
#include "telefon.h"
#include "themenbilder.h"

#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QTextStream>

class SilicaErweiterung : public QQmlExtensionPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)

public:
    // The module's QML types are registered here as well as named in qmldir: a type of the
    // module's plugin wins over an app's type of the same name whatever the order of the
    // imports, as Silica's do (a type only in qmldir loses to a later import).
    void registerTypes(const char* uri) override {
        qmlRegisterUncreatableType<EnterKey>(uri, 1, 0, "EnterKey",
                                             QStringLiteral("EnterKey ist nur angehängt"));
        qmlRegisterSingletonType<Zwischenablage>(
            uri, 1, 0, "Clipboard",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new Zwischenablage; });
        qmlRegisterSingletonType<Standardpfade>(
            uri, 1, 0, "StandardPaths",
            [](QQmlEngine*, QJSEngine*) -> QObject* { return new Standardpfade; });
        qmlTypenAnmelden(uri);
    }

    void initializeEngine(QQmlEngine* engine, const char*) override {
        engine->rootContext()->setContextProperty(QStringLiteral("__silicaSeitenstapel"),
                                                  new SeitenstapelVerweis(engine));
        engine->rootContext()->setContextProperty(QStringLiteral("__silicaTelefon"),
                                                  new Telefon(engine));
        engine->addImageProvider(QStringLiteral("theme"), new Themenbilder);
    }

private:
    // Every type and singleton line of qmldir ("Name 1.0 Datei.qml", "singleton Name 1.0
    // Datei.qml"); internal types stay internal.
    void qmlTypenAnmelden(const char* uri) {
        const QString ordner = baseUrl().toString() + QLatin1Char('/');
        QFile qmldir(baseUrl().toLocalFile() + QStringLiteral("/qmldir"));
        if (!qmldir.open(QIODevice::ReadOnly)) qFatal("Sailfish.Silica-Attrappe: kein qmldir");
        QTextStream zeilen(&qmldir);
        while (!zeilen.atEnd()) {
            const QStringList teile = zeilen.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const bool einzeln = teile.value(0) == QLatin1String("singleton");
            const QStringList typ = einzeln ? teile.mid(1) : QStringList(teile);
            if (typ.size() != 3 || typ[1] != QLatin1String("1.0")) continue;
            const QUrl datei(ordner + typ[2]);
            const QByteArray name = typ[0].toUtf8();
            if (einzeln)
                qmlRegisterSingletonType(datei, uri, 1, 0, name.constData());
            else
                qmlRegisterType(datei, uri, 1, 0, name.constData());
        }
    }
};

#include "silica_erweiterung.moc"
