// The plain side of the print module's figure: a bare QPdfWriter program that writes the same
// documents, each page with its background picture and its number of text items.
// Usage: PlainPdfPages <plan file> <output folder>; each line of the plan is one document: the
// pages separated by tabs, each "<picture file>|<text items>".
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFile plan(QString::fromLocal8Bit(argv[1]));
    if (!plan.open(QIODevice::ReadOnly | QIODevice::Text)) return 1;
    QTextStream lines(&plan);
    int number = 0;
    while (!lines.atEnd()) {
        QStringList pages = lines.readLine().split('\t', Qt::SkipEmptyParts);
        if (pages.isEmpty()) continue;
        QPdfWriter writer(QString::fromLocal8Bit(argv[2]) + QStringLiteral("/plain_%1.pdf").arg(++number));
        writer.setResolution(1440);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        QFont font(QStringLiteral("Liberation Mono"));
        font.setPointSizeF(8);
        painter.setFont(font);
        for (int p = 0; p < pages.size(); ++p) {
            if (p > 0) writer.newPage();
            QStringList page = pages[p].split('|');
            QSvgRenderer background(page.value(0));
            background.render(&painter, QRectF(0, 0, writer.width(), writer.height()));
            int texts = page.value(1).toInt();
            for (int t = 0; t < texts; ++t)
                painter.drawText(QPointF(600 + (t % 4) * 2600, 800 + (t / 4) * 200), QStringLiteral("TEXTO %1").arg(t));
        }
        if (!painter.end()) return 1;
    }
    return 0;
}
