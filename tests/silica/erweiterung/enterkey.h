#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml>

// What a text field's enter key shows and does: the attached EnterKey of the phone's
// keyboard. Here Return or Enter in the field emits clicked, so tests can press it: the text
// input inside leaves both keys to its parents, and the field passes them through this filter.
class EnterKeyAttached : public QObject {
    Q_OBJECT
    Q_PROPERTY(QUrl iconSource MEMBER m_iconSource NOTIFY iconSourceChanged)
    Q_PROPERTY(QString text MEMBER m_text NOTIFY textChanged)
    Q_PROPERTY(bool enabled MEMBER m_enabled NOTIFY enabledChanged)
    Q_PROPERTY(bool highlighted MEMBER m_highlighted NOTIFY highlightedChanged)

public:
    explicit EnterKeyAttached(QObject* feld);

    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

signals:
    void clicked();
    void iconSourceChanged();
    void textChanged();
    void enabledChanged();
    void highlightedChanged();

private:
    QUrl m_iconSource;
    QString m_text;
    bool m_enabled = true;
    bool m_highlighted = false;
};

// Only the name that carries the attached properties; it cannot be created.
class EnterKey : public QObject {
    Q_OBJECT

public:
    static EnterKeyAttached* qmlAttachedProperties(QObject* feld) {
        return new EnterKeyAttached(feld);
    }
};

QML_DECLARE_TYPEINFO(EnterKey, QML_HAS_ATTACHED_PROPERTIES)
