#pragma once
// QR code recognition with quirc. Pure functions of their arguments, safe on any thread.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVector>

namespace QrLesen {

/// The widths to try for a picture of the given width, in order, without repeats.
QVector<int> breiten(int breite);

/// Payload of the first QR code found in the image file, empty if none.
QByteArray ausDatei(const QString& pfad);

/// Payload of the first QR code found in the picture, empty if none.
QByteArray ausBild(const QImage& bild);

/// The picture as ausBild reads it, one byte of gray per pixel (a copy).
QImage grau(const QImage& bild);

/// Mean gray level (0–255) of such a gray picture, from every fourth pixel of every
/// fourth row; 0 for an empty one.
int helligkeit(const QImage& grau);

} // namespace QrLesen
