#pragma once
// Reads QR codes from the camera's live view: a video filter for VideoOutput.filters. Its
// runnable copies a frame's gray levels and hands them to one recognition at a time on the
// global thread pool; frames that come while one is running are dropped, so a slow phone
// never queues frames.

#include <QAbstractVideoFilter>
#include <QFutureWatcher>
#include <QImage>

#include <atomic>

class QrKamera : public QAbstractVideoFilter {
    Q_OBJECT

public:
    /// Below this mean gray level (0–255) a frame is too dark to read a code from.
    static constexpr int dunkelGrenze = 40;

    explicit QrKamera(QObject* parent = nullptr);

    QVideoFilterRunnable* createFilterRunnable() override;

    /// A frame's gray levels, one byte per pixel; null for a frame that cannot be read
    /// (not mappable, an unknown pixel format, fewer bytes than its size needs).
    static QImage grauAus(const QVideoFrame& bild);

    /// For the runnable: whether a new recognition may start now; if so, it is reserved
    /// and must be started with erkennen or given back with freigeben.
    bool reservieren();
    void freigeben();
    /// Counts the times the filter was switched on or off; a frame belongs to the run in
    /// which it was taken.
    int lauf() const { return laeufe; }

    /// What one recognition found: the code's text (trimmed) and the frame's brightness.
    struct Ergebnis {
        QString text;
        int helligkeit = 0;
    };
    static Ergebnis lesen(const QImage& grau);

signals:
    /// After each recognition: the text of the code (empty when none was found) and
    /// whether the frame was too dark.
    void gelesen(const QString& text, bool dunkel);

public slots:
    /// Starts the recognition of a gray frame (reserved before) taken in that run; a
    /// frame of an earlier run is dropped.
    void erkennen(const QImage& grau, int lauf);

private slots:
    void fertigGeworden();

private:
    QFutureWatcher<Ergebnis> beobachter;
    std::atomic<bool> frei{true};
    std::atomic<int> laeufe{0};
    // The run of the frame being read.
    int leseLauf = 0;
};
