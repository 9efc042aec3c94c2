// The reference for the document's cost: the least a Qt program pays to put
// the same text on A4 pages. Reads a UTF-8 text (the document's own text,
// as pdftotext gives it back) and draws it with QPdfWriter and QPainter, 58
// lines a page in the document's font, one drawText a line.
//   dense_pdf TEXT-FILE PDF-FILE
// Prints the number of characters drawn.
#include <cstdio>

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QStringList>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dense_pdf TEXT-FILE PDF-FILE\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) return 1;
    const QStringList lines =
        QString::fromUtf8(in.readAll()).split(QRegularExpression(QStringLiteral("[\n\f]")));

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QPainter painter(&writer);
    QFont font(QStringLiteral(u"WenQuanYi Micro Hei"));
    font.setPointSizeF(8);
    font.setHintingPreference(QFont::PreferNoHinting);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &writer);
    constexpr int kLinesPerPage = 58;
    long long characters = 0;
    int onPage = 0;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) continue;
        if (onPage == kLinesPerPage) {
            writer.newPage();
            onPage = 0;
        }
        painter.drawText(QPointF(0, metrics.ascent() + onPage * metrics.lineSpacing()), line);
        characters += line.size();
        ++onPage;
    }
    painter.end();
    std::printf("%lld\n", characters);
    return 0;
}
