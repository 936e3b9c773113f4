// The plain side of the print module's figure: a bare QPdfWriter program that writes the same
// documents, each page with its background picture drawn as rectangles, lines and text, its
// values as text and its barcodes as 1-bit images of the same sizes. Each picture file is read
// and parsed once per run, as the print module keeps a page image it has read, and drawn from
// what was kept on every page that shows it; a bar image is filled row by row. Each file is kept
// as the print module keeps its PDF files: written whole (QSaveFile: a nameless file synced,
// then linked in) and its folder synced once the name is in it.
// With a third argument, the text file is then zipped into "plain.zip" of the output folder (an
// internet run's sheet and its filing file).
// Usage: PlainPdfPages <plan file> <output folder> [<text file>]; each line of the plan is one document: the
// pages separated by tabs, each "<picture file>|<text items>|<width>x<height>,..." (the text
// items count the picture's own texts; the sizes are the page's images in pixels).
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <cstring>
#include <map>
#include <vector>

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>
#include <QXmlStreamReader>

namespace {

double number(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1String(name)).toDouble();
}

// A picture as read from its file: its rectangles, lines and texts (a text's class "e110" or
// "n110": regular or bold, its size in twips).
struct Shape {
    enum Kind { Rect, Line, Text } kind = Rect;
    QRectF rect;
    QLineF line;
    QPointF at;
    QString text;
    bool bold = false;
    int size = 1;
};
using Picture = std::vector<Shape>;

Picture readPicture(const QString& file) {
    Picture picture;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return picture;
    QXmlStreamReader xml(&in);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        Shape s;
        if (xml.name() == QLatin1String("rect")) {
            s.rect = QRectF(number(xml, "x"), number(xml, "y"), number(xml, "width"), number(xml, "height"));
        } else if (xml.name() == QLatin1String("line")) {
            s.kind = Shape::Line;
            s.line = QLineF(number(xml, "x1"), number(xml, "y1"), number(xml, "x2"), number(xml, "y2"));
        } else if (xml.name() == QLatin1String("text")) {
            const QString style = xml.attributes().value(QLatin1String("class")).toString();
            s.kind = Shape::Text;
            s.bold = style.startsWith('n');
            s.size = qMax(1, style.mid(1).toInt());
            s.at = QPointF(number(xml, "x"), number(xml, "y"));
            s.text = xml.readElementText();
        } else {
            continue;
        }
        picture.push_back(std::move(s));
    }
    return picture;
}

// The picture of the file, read the first time a page shows it.
const Picture& pictureOf(const QString& file) {
    static std::map<QString, Picture> read;
    auto it = read.find(file);
    if (it == read.end()) it = read.emplace(file, readPicture(file)).first;
    return it->second;
}

// Draws the picture; gives the number of texts drawn.
int drawPicture(QPainter& painter, const Picture& picture) {
    QFont font(QStringLiteral("Liberation Sans"));
    const QPen outline(QColor(0x5a, 0x6f, 0x8c), 12);
    int texts = 0;
    for (const Shape& s : picture) {
        if (s.kind == Shape::Rect) {
            painter.setPen(outline);
            painter.setBrush(QColor(0xf4, 0xf7, 0xfb));
            painter.drawRoundedRect(s.rect, 20, 20);
        } else if (s.kind == Shape::Line) {
            painter.setPen(outline);
            painter.drawLine(s.line);
        } else {
            font.setBold(s.bold);
            font.setPixelSize(s.size);
            painter.setFont(font);
            painter.setPen(QColor(0x34, 0x46, 0x5e));
            painter.drawText(s.at, s.text);
            ++texts;
        }
    }
    return texts;
}

// A 1-bit picture of bars of the size given: one row made, then copied to every row.
QImage bars(const QString& size) {
    QStringList wh = size.split('x');
    QImage image(qMax(1, wh.value(0).toInt()), qMax(1, wh.value(1).toInt()), QImage::Format_Mono);
    image.fill(1);
    uchar* first = image.scanLine(0);
    for (int x = 0; x < image.width(); ++x)
        if ((x / 3 + x / 7) % 2) first[x >> 3] &= ~(0x80 >> (x & 7));
    for (int y = 1; y < image.height(); ++y) std::memcpy(image.scanLine(y), first, image.bytesPerLine());
    return image;
}

// The folder synced, as a file newly named in it is kept.
bool syncFolder(const QString& folder) {
    const int fd = ::open(folder.toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return synced;
}

}  // namespace

// The text file as the one entry of a zip archive (libzip writes it whole and renames it in),
// then synced as a kept file.
bool zipText(const QString& text, const QString& folder) {
    QFile in(text);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.readAll();
    const QByteArray path = (folder + QStringLiteral("/plain.zip")).toLocal8Bit();
    int error = 0;
    zip_t* archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    zip_source_t* source = zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
    if (!source || zip_file_add(archive, "OLMNET.TXT", source, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        zip_discard(archive);
        return false;
    }
    if (zip_close(archive) != 0) return false;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return synced;
}

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QFile plan(QString::fromLocal8Bit(argv[1]));
    if (!plan.open(QIODevice::ReadOnly | QIODevice::Text)) return 1;
    QTextStream lines(&plan);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    int documents = 0;
    while (!lines.atEnd()) {
        QStringList pages = lines.readLine().split('\t', Qt::SkipEmptyParts);
        if (pages.isEmpty()) continue;
        QSaveFile file(folder + QStringLiteral("/plain_%1.pdf").arg(++documents));
        if (!file.open(QIODevice::WriteOnly)) return 1;
        QPdfWriter writer(&file);
        writer.setResolution(1440);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        QFont mono(QStringLiteral("Liberation Mono"));
        mono.setPointSizeF(8);
        for (int p = 0; p < pages.size(); ++p) {
            if (p > 0) writer.newPage();
            QStringList page = pages[p].split('|');
            int texts = page.value(1).toInt() - drawPicture(painter, pictureOf(page.value(0)));
            painter.setFont(mono);
            painter.setPen(Qt::black);
            for (int t = 0; t < texts; ++t)
                painter.drawText(QPointF(600 + (t % 4) * 2600, 800 + (t / 4) * 200), QStringLiteral("TEXTO %1").arg(t));
            int i = 0;
            for (const QString& size : page.value(2).split(',', Qt::SkipEmptyParts)) {
                QImage image = bars(size);
                // At 300 dots per inch: 4.8 twips a dot.
                painter.drawImage(QRectF(1000, 10000 + 1400 * i++, image.width() * 4.8, image.height() * 4.8), image);
            }
        }
        if (!painter.end() || !file.commit() || !syncFolder(folder)) return 1;
    }
    if (argc == 4 && !zipText(QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[2]))) return 1;
    return 0;
}
