#pragma once

#include <QObject>
#include <QString>

// Silica's Clipboard: the text on the system clipboard.
class Zwischenablage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool hasText READ hasText NOTIFY textChanged)

public:
    explicit Zwischenablage(QObject* eltern = nullptr);

    QString text() const;
    void setText(const QString& text);
    bool hasText() const { return !text().isEmpty(); }

signals:
    void textChanged();
};

// Silica's StandardPaths: the user's folders, from QStandardPaths, so that a test's HOME
// decides them.
class Standardpfade : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString home READ home CONSTANT)
    Q_PROPERTY(QString documents READ documents CONSTANT)
    Q_PROPERTY(QString download READ download CONSTANT)
    Q_PROPERTY(QString music READ music CONSTANT)
    Q_PROPERTY(QString pictures READ pictures CONSTANT)
    Q_PROPERTY(QString videos READ videos CONSTANT)
    Q_PROPERTY(QString data READ data CONSTANT)
    Q_PROPERTY(QString cache READ cache CONSTANT)
    Q_PROPERTY(QString temporary READ temporary CONSTANT)

public:
    using QObject::QObject;

    QString home() const;
    QString documents() const;
    QString download() const;
    QString music() const;
    QString pictures() const;
    QString videos() const;
    QString data() const;
    QString cache() const;
    QString temporary() const;
};
