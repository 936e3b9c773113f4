/*
 * Reads the SVG file of a page image into a list of shapes and paints that list with QPainter.
 * booCargar walks the XML once, works out the style of each rectangle, line and text as it meets
 * it, and keeps the result as a Trazo with plain coordinates, colours and font, so painting needs
 * neither the file nor its style rules. Pintar goes through the list in file order, so later
 * shapes cover earlier ones. A failed load leaves the shapes read up to that point in the object,
 * so paint it only after booCargar returned true.
 */
#include "printx/ui/DibujoPagina.h"

#include <charconv>
#include <map>

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace printx::ui {

namespace {

using Propiedades = std::map<QString, QString>;

// The rules of a style sheet of simple selectors ("text", ".e"), each with its properties.
std::map<QString, Propiedades> ReglasEstilo(const QString& p_strHoja) {
    // The pattern takes "selectors { body }" pairs. From ".e, text {fill:red; stroke:none}" come
    // two entries, ".e" and "text", each with both properties.
    std::map<QString, Propiedades> reglas;
    static const QRegularExpression regla(QStringLiteral("([^{}]+)\\{([^}]*)\\}"));
    for (auto it = regla.globalMatch(p_strHoja); it.hasNext();) {
        auto m = it.next();
        Propiedades propiedades;
        for (const QString& par : m.captured(2).split(';', Qt::SkipEmptyParts)) {
            qsizetype dos = par.indexOf(':');
            // Only the first colon splits, so a value may contain others; a piece with no colon,
            // or with nothing before it, is dropped.
            if (dos > 0) propiedades[par.left(dos).trimmed()] = par.mid(dos + 1).trimmed();
        }
        // Properties are merged one by one: a later rule for the same selector overrides what it
        // names and keeps the rest.
        for (const QString& selector : m.captured(1).split(',', Qt::SkipEmptyParts))
            for (const auto& [k, v] : propiedades) reglas[selector.trimmed()][k] = v;
    }
    return reglas;
}

// An element's properties: its presentation attributes, then the rules of its element name and
// of its classes, then its own style attribute.
Propiedades PropiedadesDe(const QXmlStreamReader& p_Xml, const std::map<QString, Propiedades>& p_Reglas) {
    // Precedence comes from the order of the writes, each replacing the one before. With
    // fill="red", a class rule of blue and style="fill:green", the result is green. Among several
    // classes the last one named in the attribute wins.
    Propiedades r;
    static const char* const kPresentacion[] = {"fill",        "stroke",    "stroke-width", "stroke-dasharray",
                                                "font-family", "font-size", "font-weight",  "text-anchor"};
    const auto atributos = p_Xml.attributes();
    // An absent attribute leaves no entry, so that Valor can tell it apart and give its default.
    for (const char* nombre : kPresentacion)
        if (atributos.hasAttribute(QLatin1String(nombre)))
            r[nombre] = atributos.value(QLatin1String(nombre)).toString();
    auto aplicar = [&](const QString& selector) {
        auto it = p_Reglas.find(selector);
        if (it != p_Reglas.end())
            for (const auto& [k, v] : it->second) r[k] = v;
    };
    aplicar(p_Xml.name().toString());
    for (const QString& clase : atributos.value(QStringLiteral("class")).toString().split(' ', Qt::SkipEmptyParts))
        aplicar('.' + clase);
    for (const QString& par : atributos.value(QStringLiteral("style")).toString().split(';', Qt::SkipEmptyParts)) {
        qsizetype dos = par.indexOf(':');
        if (dos > 0) r[par.left(dos).trimmed()] = par.mid(dos + 1).trimmed();
    }
    return r;
}

QString Valor(const Propiedades& p_Props, const char* p_strNombre, const QString& p_strDefecto = {}) {
    auto it = p_Props.find(QLatin1String(p_strNombre));
    return it == p_Props.end() ? p_strDefecto : it->second;
}

// A length in the drawing's units ("110", "110px"). A plain decimal number, as the drawings
// write them, is read from its characters with no copy; anything else as Qt reads it.
double Longitud(QStringView p_Texto) {
    QStringView t = p_Texto.trimmed();
    if (t.endsWith(QLatin1String("px"))) t.chop(2);
    char cifras[32];
    size_t n = 0;
    bool simple = !t.isEmpty() && t.size() < qsizetype(sizeof cifras);
    for (qsizetype i = 0; simple && i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        simple = (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'e' || c == u'E';
        cifras[n++] = static_cast<char>(c);
    }
    double valor = 0;
    if (simple) {
        const auto r = std::from_chars(cifras, cifras + n, valor);
        if (r.ec == std::errc() && r.ptr == cifras + n) return valor;
    }
    return t.toDouble();
}

// A missing attribute reads as an empty text and so gives 0.
double Numero(const QXmlStreamReader& p_Xml, const char* p_strNombre) {
    const QXmlStreamAttributes atributos = p_Xml.attributes();
    return Longitud(atributos.value(QLatin1String(p_strNombre)));
}

// A paint: invalid for "none"; black when nothing is said and the property defaults to it.
QColor Color(const QString& p_strTexto, bool p_booNegroPorDefecto) {
    // An invalid colour means "do not paint" to Pintar; a name Qt does not know ends the same way
    // as "none".
    if (p_strTexto.isEmpty()) return p_booNegroPorDefecto ? QColor(Qt::black) : QColor();
    if (p_strTexto == QLatin1String("none")) return {};
    return QColor::fromString(p_strTexto);
}

// Blanks and commas between the numbers of a list, compiled once.
const QRegularExpression& SeparadorNumeros() {
    static const QRegularExpression separador(QStringLiteral("[ ,]+"));
    return separador;
}

// The shape's forma must be set before this call, because a missing fill means black for a
// rectangle and no fill for a line.
void Trazado(DibujoPagina::Trazo& p_Trazo, const Propiedades& p_Props) {
    p_Trazo.relleno = Color(Valor(p_Props, "fill"), p_Trazo.forma != DibujoPagina::Forma::Linea);
    p_Trazo.borde = Color(Valor(p_Props, "stroke"), false);
    p_Trazo.grosor = Valor(p_Props, "stroke-width").isEmpty() ? 1.0 : Longitud(Valor(p_Props, "stroke-width"));
    for (const QString& g : Valor(p_Props, "stroke-dasharray").split(SeparadorNumeros(), Qt::SkipEmptyParts))
        p_Trazo.guiones.append(Longitud(g));
    // Dashes and gaps alternate and QPen wants them in pairs, so an odd list is repeated: "5 3 2"
    // becomes 5 3 2 5 3 2.
    if (p_Trazo.guiones.size() % 2) p_Trazo.guiones += p_Trazo.guiones;
}

QFont Fuente(const Propiedades& p_Props) {
    // The first family named, without its quotes.
    QString familia = Valor(p_Props, "font-family", QStringLiteral("sans-serif")).split(',').first().trimmed();
    familia.remove('\'');
    familia.remove('"');
    QFont f(familia);
    if (familia == QLatin1String("sans-serif")) f.setStyleHint(QFont::SansSerif);
    // The size is in the drawing's units, which Pintar scales with the page. It is rounded to a
    // whole number, 7.5 to 8, and kept at 1 or more because Qt refuses a pixel size of 0.
    f.setPixelSize(std::max(1, static_cast<int>(Longitud(Valor(p_Props, "font-size", QStringLiteral("16"))) + 0.5)));
    QString peso = Valor(p_Props, "font-weight");
    // A word such as "normal" converts to 0 and stays below the limit; "700" is bold.
    f.setBold(peso == QLatin1String("bold") || peso.toInt() >= 600);
    return f;
}

int Alineacion(const Propiedades& p_Props) {
    QString a = Valor(p_Props, "text-anchor");
    return a == QLatin1String("middle") ? 1 : a == QLatin1String("end") ? 2 : 0;
}

}  // namespace

bool DibujoPagina::booCargar(const QString& p_strFichero) {
    m_Trazos.clear();
    // The frame must be null before reading, since a non-null one is how a nested svg element is
    // recognised below.
    m_Marco = {};
    QFile fichero(p_strFichero);
    if (!fichero.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader xml(&fichero);
    std::map<QString, Propiedades> reglas;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QString nombre = xml.name().toString();
        // Shapes are stored with the coordinates as written, so a transform on any element would
        // put them in the wrong place.
        if (xml.attributes().hasAttribute(QStringLiteral("transform"))) return false;
        if (nombre == QLatin1String("svg")) {
            if (!m_Marco.isNull()) return false;  // a drawing inside the drawing
            QStringList caja = xml.attributes()
                                   .value(QStringLiteral("viewBox"))
                                   .toString()
                                   .split(SeparadorNumeros(), Qt::SkipEmptyParts);
            // A missing viewBox gives an empty list and is refused here too; "0 0 595 842" gives a
            // frame 595 wide and 842 high.
            if (caja.size() != 4) return false;
            m_Marco = QRectF(caja[0].toDouble(), caja[1].toDouble(), caja[2].toDouble(), caja[3].toDouble());
        } else if (nombre == QLatin1String("style")) {
            // The rules reach only the shapes that come after this element, and a later style
            // element replaces them.
            reglas = ReglasEstilo(xml.readElementText());
        } else if (nombre == QLatin1String("rect")) {
            Trazo t;
            t.rect = QRectF(Numero(xml, "x"), Numero(xml, "y"), Numero(xml, "width"), Numero(xml, "height"));
            t.radio = Numero(xml, "rx");
            Trazado(t, PropiedadesDe(xml, reglas));
            m_Trazos.push_back(std::move(t));
        } else if (nombre == QLatin1String("line")) {
            Trazo t;
            t.forma = Forma::Linea;
            t.linea = QLineF(Numero(xml, "x1"), Numero(xml, "y1"), Numero(xml, "x2"), Numero(xml, "y2"));
            Trazado(t, PropiedadesDe(xml, reglas));
            m_Trazos.push_back(std::move(t));
        } else if (nombre == QLatin1String("text")) {
            Trazo t;
            t.forma = Forma::Texto;
            // Position and style are taken before readElementText, which moves the reader past
            // this element and its attributes.
            Propiedades props = PropiedadesDe(xml, reglas);
            t.punto = QPointF(Numero(xml, "x"), Numero(xml, "y"));
            t.relleno = Color(Valor(props, "fill"), true);
            t.fuente = Fuente(props);
            t.alineacion = Alineacion(props);
            // Only plain text: readElementText fails on a child element.
            t.texto = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement).simplified();
            if (xml.hasError()) return false;
            m_Trazos.push_back(std::move(t));
        } else {
            return false;
        }
    }
    // A frame without a positive width and height is refused, which also covers a file with no svg
    // element.
    return !xml.hasError() && m_Marco.isValid();
}

void DibujoPagina::Pintar(QPainter& p_Painter, const QRectF& p_Destino) const {
    // Avoids the divisions by zero below when nothing was loaded.
    if (m_Marco.isEmpty()) return;
    p_Painter.save();
    // Qt applies these to a point in reverse order: move the frame's corner to 0, scale, move to
    // the destination. With a frame of 100 by 200 at 0,0 and a destination of 200 by 400 at 50,50,
    // the point 10,20 lands on 70,90. Each axis has its own scale, so the drawing fills the
    // rectangle whatever its proportions.
    p_Painter.translate(p_Destino.topLeft());
    p_Painter.scale(p_Destino.width() / m_Marco.width(), p_Destino.height() / m_Marco.height());
    p_Painter.translate(-m_Marco.topLeft());
    p_Painter.setRenderHint(QPainter::Antialiasing);
    for (const Trazo& t : m_Trazos) {
        if (t.forma == Forma::Texto) {
            p_Painter.setFont(t.fuente);
            // QPainter draws text with the pen, so the fill colour goes there.
            p_Painter.setPen(t.relleno.isValid() ? QPen(t.relleno) : QPen(Qt::NoPen));
            double x = t.punto.x();
            // A text 40 wide anchored at 100 starts at 80 for middle and at 60 for end.
            if (t.alineacion) x -= QFontMetricsF(t.fuente).horizontalAdvance(t.texto) * (t.alineacion == 1 ? 0.5 : 1.0);
            p_Painter.drawText(QPointF(x, t.punto.y()), t.texto);
            continue;
        }
        QPen pluma(Qt::NoPen);
        if (t.borde.isValid() && t.grosor > 0) {
            // Flat caps end a line exactly at its coordinates, and mitred joins keep rectangle
            // corners sharp.
            pluma = QPen(t.borde, t.grosor, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            if (!t.guiones.isEmpty()) {
                // A pen's dashes are in widths of the pen.
                QVector<qreal> guiones;
                // Lengths of 6 and 3 with a pen 2 wide become 3 and 1.5; the width is above 0
                // here.
                for (qreal g : t.guiones) guiones.append(g / t.grosor);
                pluma.setDashPattern(guiones);
            }
        }
        p_Painter.setPen(pluma);
        if (t.forma == Forma::Linea) {
            p_Painter.drawLine(t.linea);
            continue;
        }
        // Set even when there is no fill, or the brush of the previous rectangle would stay in
        // use.
        p_Painter.setBrush(t.relleno.isValid() ? QBrush(t.relleno) : QBrush(Qt::NoBrush));
        if (t.radio > 0)
            p_Painter.drawRoundedRect(t.rect, t.radio, t.radio);
        else
            p_Painter.drawRect(t.rect);
    }
    p_Painter.restore();
}

}  // namespace printx::ui
