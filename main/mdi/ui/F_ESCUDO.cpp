/*
 * Shows a notice in two parallel columns under a painted emblem, with one button that closes it.
 * The constructor builds the widgets without the notice's texts; setVisible copies the text
 * members into the labels just before the window appears, so they must be set before it is shown.
 * The labels are of a class that remembers its computed sizes, and the emblem is painted by code
 * into a transparent pixmap rather than loaded.
 */
#include "main/mdi/ui/F_ESCUDO.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "platform/ErrorTrap.h"

namespace mdi::ui {

namespace {

using platform::ui::nombrar;

// A wrapped text whose sizes are worked out once for each text, font and width: the notice's
// nested layouts ask for them many times over as they settle, and each asking lays the whole
// text out anew.
class TextoAjustado : public QLabel {
public:
    using QLabel::QLabel;
    // The call names QLabel explicitly; a plain sizeHint() would come back to this override and
    // never end.
    QSize sizeHint() const override {
        return recordada(kSugerida, [this] { return QLabel::sizeHint(); });
    }
    QSize minimumSizeHint() const override {
        return recordada(kMinima, [this] { return QLabel::minimumSizeHint(); });
    }
    // The height is wrapped in a QSize so that it can share the store with the two hints: a width
    // of 300 is kept under key 300 as (300, height).
    int heightForWidth(int ancho) const override {
        return recordada(ancho, [this, ancho] { return QSize(ancho, QLabel::heightForWidth(ancho)); }).height();
    }

private:
    // Negative, so they cannot meet a real width used as a key.
    static constexpr int kSugerida = -1000, kMinima = -1001;  // keys beside the widths asked for

    // Returns the stored size for the key, or calculates and stores it. Just the text and the font
    // are compared to decide whether the store is stale, so other settings that affect the size,
    // such as word wrap, belong before the label enters a layout.
    template <typename Calculo>
    QSize recordada(int clave, Calculo calcular) const {
        if (m_texto != text() || m_fuente != font()) {
            m_medidas.clear();
            m_texto = text();
            m_fuente = font();
        }
        for (const auto& [k, medida] : m_medidas)
            if (k == clave) return medida;
        const QSize medida = calcular();
        m_medidas.emplace_back(clave, medida);
        return medida;
    }

    // Mutable because the size functions that fill them are const.
    mutable QString m_texto;
    mutable QFont m_fuente;
    mutable std::vector<std::pair<int, QSize>> m_medidas;
};

// The council's emblem: a quartered shield under a crown, drawn for this program on a field of
// 120 by 150 units, straight onto the picture (it shows at every start).
QPixmap pintarEscudo(int alto) {
    // A height of 150 gives scale 1 and a picture of 120 by 150 pixels; 300 gives scale 2 and 240
    // by 300.
    const double escala = alto / 150.0;
    QPixmap imagen(QSize(120, 150) * escala);
    // A new pixmap has undefined contents, so it is cleared before painting; what the figures
    // leave uncovered shows the window behind.
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    pintor.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates and pen widths are in field units, whatever the height asked for.
    pintor.scale(escala, escala);
    auto pluma = [](const char* color, double ancho) {
        return QPen(QColor(color), ancho, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    };
    // Sets pen and brush on every call, so no figure inherits those of the one before.
    auto figura = [&](const QPainterPath& p, const char* relleno, const QPen& borde = Qt::NoPen) {
        pintor.setPen(borde);
        pintor.setBrush(relleno ? QBrush(QColor(relleno)) : QBrush());
        pintor.drawPath(p);
    };
    auto poligono = [](std::initializer_list<QPointF> puntos) {
        QPainterPath p;
        p.addPolygon(QPolygonF(puntos));
        p.closeSubpath();
        return p;
    };
    figura(poligono({{30, 22}, {38, 6}, {50, 18}, {60, 2}, {70, 18}, {82, 6}, {90, 22}}), "#d4a017",
           pluma("#7a5a00", 2));
    QPainterPath escudo(QPointF(12, 28));
    escudo.lineTo(108, 28);
    escudo.lineTo(108, 86);
    escudo.cubicTo(108, 118, 84, 136, 60, 146);
    escudo.cubicTo(36, 136, 12, 118, 12, 86);
    escudo.closeSubpath();
    // The shield goes first and the quarters over it. Its border of 4 is centred on x = 12 and so
    // covers 10 to 14, which is why the left quarters start at x = 14 and, likewise, the upper
    // ones at y = 30.
    figura(escudo, "#ffffff", pluma("#1f3a6e", 4));
    figura(poligono({{14, 30}, {60, 30}, {60, 86}, {14, 86}}), "#b22222");
    QPainterPath abajoDerecha(QPointF(60, 86));
    abajoDerecha.lineTo(106, 86);
    abajoDerecha.cubicTo(104, 116, 82, 132, 60, 143);
    abajoDerecha.closeSubpath();
    figura(abajoDerecha, "#b22222");
    figura(poligono({{60, 30}, {106, 30}, {106, 86}, {60, 86}}), "#2e7d32");
    QPainterPath abajoIzquierda(QPointF(14, 86));
    abajoIzquierda.lineTo(60, 86);
    abajoIzquierda.lineTo(60, 143);
    abajoIzquierda.cubicTo(38, 132, 16, 116, 14, 86);
    abajoIzquierda.closeSubpath();
    figura(abajoIzquierda, "#1f3a6e");
    QPainterPath sol;
    // Centred in the upper left quarter: halfway between 14 and 60 is 37, and between 30 and 86 is
    // 58.
    sol.addEllipse(QPointF(37, 58), 12, 12);
    figura(sol, "#d4a017");
    figura(poligono({{83, 40}, {95, 76}, {71, 76}}), "#ffffff");
    pintor.setPen(pluma("#ffffff", 5));
    pintor.drawLine(QPointF(26, 100), QPointF(48, 100));
    pintor.drawLine(QPointF(37, 90), QPointF(37, 124));
    pintor.drawLine(QPointF(72, 98), QPointF(94, 120));
    pintor.drawLine(QPointF(94, 98), QPointF(72, 120));
    return imagen;
}

}  // namespace

F_ESCUDO::F_ESCUDO(QWidget* parent) : Formulario(parent) {
    setObjectName("F_ESCUDO");
    setWindowFlag(Qt::Dialog);
    setWindowTitle(" ");
    setFixedSize(660, 410);

    auto* general = new QVBoxLayout(this);
    imgEscudo = nombrar(new QLabel(this), "imgEscudo");
    imgEscudo->setPixmap(pintarEscudo(150));
    imgEscudo->setFixedSize(imgEscudo->pixmap().size());
    general->addWidget(imgEscudo, 0, Qt::AlignHCenter);

    auto* columnas = new QHBoxLayout;
    for (int c = 0; c < 2; ++c) {
        auto* columna = new QVBoxLayout;
        lblTitulo[c] = nombrar<QLabel>(new TextoAjustado(this), "lblTitulo", c);
        QFont negrita = lblTitulo[c]->font();
        negrita.setBold(true);
        lblTitulo[c]->setFont(negrita);
        lblTitulo[c]->setAlignment(Qt::AlignCenter);
        lblTitulo[c]->setWordWrap(true);
        columna->addWidget(lblTitulo[c]);
        auto* marco = new QFrame(this);
        marco->setFrameShape(QFrame::Box);
        auto* dentro = new QVBoxLayout(marco);
        for (int m = 0; m < 2; ++m) {
            // A reference to the array element, so the assignment below fills the member. Column 0
            // gets indexes 0 and 1, column 1 gets 2 and 3.
            QLabel*& l = lblMsg[2 * c + m];
            l = nombrar<QLabel>(new TextoAjustado(marco), "lblMsg", 2 * c + m);
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // Reserves four lines even for a short or empty text; with a line spacing of 16 that
            // is 64 pixels.
            l->setMinimumHeight(l->fontMetrics().lineSpacing() * 4);
            dentro->addWidget(l);
        }
        // Takes up the spare height, keeping the texts at the top of the frame.
        dentro->addStretch();
        columna->addWidget(marco, 1);
        columnas->addLayout(columna, 1);
    }
    general->addLayout(columnas, 1);

    cmd = nombrar(new QPushButton("&Onartu/Aceptar", this), "cmd");
    cmd->setDefault(true);
    general->addWidget(cmd, 0, Qt::AlignHCenter);
    connect(cmd, &QPushButton::clicked, this, [this] { close(); });
}

// Fills the labels only on the change from hidden to visible, and before the base class shows the
// window, so the layout works with the final texts. A call while it is already visible leaves them
// alone.
void F_ESCUDO::setVisible(bool visible) {
    if (visible && !isVisible()) PonerTextos();
    Formulario::setVisible(visible);
}

// Pairs each label with a pointer to its member string, so the values are read at the moment of
// showing. Column 0 takes the Eus texts and column 1 the Cas ones; the strings are read as UTF-8.
void F_ESCUDO::PonerTextos() {
    // Each text on its own: one that fails leaves the others.
    const std::pair<QLabel*, const std::string*> textos[] = {
        {lblTitulo[0], &strTituloEus}, {lblMsg[0], &strMsgEus1}, {lblMsg[1], &strMsgEus2},
        {lblTitulo[1], &strTituloCas}, {lblMsg[2], &strMsgCas1}, {lblMsg[3], &strMsgCas2}};
    for (const auto& [etiqueta, texto] : textos)
        platform::trapIgnore([&] { etiqueta->setText(QString::fromStdString(*texto)); });
}

}  // namespace mdi::ui
