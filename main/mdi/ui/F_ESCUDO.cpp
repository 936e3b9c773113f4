#include "main/mdi/ui/F_ESCUDO.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "platform/ErrorTrap.h"

namespace mdi::ui {

namespace {

using platform::ui::nombrar;

// The council's emblem: a quartered shield under a crown, drawn for this program.
constexpr const char* kEscudoSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="150" viewBox="0 0 120 150">
<path d="M30 22 L38 6 L50 18 L60 2 L70 18 L82 6 L90 22 Z" fill="#d4a017" stroke="#7a5a00" stroke-width="2"/>
<path d="M12 28 H108 V86 C108 118 84 136 60 146 C36 136 12 118 12 86 Z" fill="#ffffff" stroke="#1f3a6e" stroke-width="4"/>
<path d="M14 30 H60 V86 H14 Z" fill="#b22222"/>
<path d="M60 86 H106 C104 116 82 132 60 143 Z" fill="#b22222"/>
<path d="M60 30 H106 V86 H60 Z" fill="#2e7d32"/>
<path d="M14 86 H60 V143 C38 132 16 116 14 86 Z" fill="#1f3a6e"/>
<circle cx="37" cy="58" r="12" fill="#d4a017"/>
<path d="M83 40 L95 76 H71 Z" fill="#ffffff"/>
<path d="M26 100 H48 M37 90 V124" stroke="#ffffff" stroke-width="5"/>
<path d="M72 98 L94 120 M94 98 L72 120" stroke="#ffffff" stroke-width="5"/>
</svg>)";

QPixmap pintarEscudo(int alto) {
    QSvgRenderer svg{QByteArray(kEscudoSvg)};
    const QSize tamaño = svg.defaultSize().scaled(alto, alto, Qt::KeepAspectRatio);
    QPixmap imagen(tamaño);
    imagen.fill(Qt::transparent);
    QPainter pintor(&imagen);
    svg.render(&pintor);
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
        lblTitulo[c] = nombrar(new QLabel(this), "lblTitulo", c);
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
            QLabel*& l = lblMsg[2 * c + m];
            l = nombrar(new QLabel(marco), "lblMsg", 2 * c + m);
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            l->setMinimumHeight(l->fontMetrics().lineSpacing() * 4);
            dentro->addWidget(l);
        }
        dentro->addStretch();
        columna->addWidget(marco, 1);
        columnas->addLayout(columna, 1);
    }
    general->addLayout(columnas, 1);

    cmd = nombrar(new QPushButton("Onartu/Aceptar", this), "cmd");
    cmd->setDefault(true);
    general->addWidget(cmd, 0, Qt::AlignHCenter);
    connect(cmd, &QPushButton::clicked, this, [this] { close(); });
}

void F_ESCUDO::showEvent(QShowEvent* event) {
    Formulario::showEvent(event);
    // Each text on its own: one that fails leaves the others.
    const std::pair<QLabel*, const std::string*> textos[] = {
        {lblTitulo[0], &strTituloEus}, {lblMsg[0], &strMsgEus1}, {lblMsg[1], &strMsgEus2},
        {lblTitulo[1], &strTituloCas}, {lblMsg[2], &strMsgCas1}, {lblMsg[3], &strMsgCas2}};
    for (const auto& [etiqueta, texto] : textos)
        platform::trapIgnore([&] { etiqueta->setText(QString::fromStdString(*texto)); });
}

}  // namespace mdi::ui
