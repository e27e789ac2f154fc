// The C++ part of the test stand-in for Sailfish.Silica: what QML alone cannot declare.

#include "enterkey.h"
#include "seitenstapel_verweis.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>

class SilicaErweiterung : public QQmlExtensionPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)

public:
    void registerTypes(const char* uri) override {
        qmlRegisterUncreatableType<EnterKey>(uri, 1, 0, "EnterKey",
                                             QStringLiteral("EnterKey ist nur angehängt"));
    }

    void initializeEngine(QQmlEngine* engine, const char*) override {
        engine->rootContext()->setContextProperty(QStringLiteral("__silicaSeitenstapel"),
                                                  new SeitenstapelVerweis(engine));
    }
};

#include "silica_erweiterung.moc"
