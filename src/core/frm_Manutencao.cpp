#include "core/frm_Manutencao.h"

#include "core/Imagens.h"

#include <QLabel>
#include <QVBoxLayout>

TfrmManutencao::TfrmManutencao(QWidget *parent) : TFormBase(parent)
{
    setupUi();
    FormCreate();
}

void TfrmManutencao::setupUi()
{
    setWindowTitle(QStringLiteral("Rotinas em Reformulação na WEB"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(634, 332);

    // The picture fills the window; the labels stand on it.
    Image1 = new QLabel(this);
    Image1->setGeometry(rect());
    Image1->setPixmap(imagens::fundo(size()));

    auto *labels = new QVBoxLayout(this);
    labels->setContentsMargins(40, 30, 40, 24);
    labels->addStretch();
    const auto label = [&](const QString &text, const QColor &colour, bool italic)
    {
        auto *l = new QLabel(text, this);
        QFont f = l->font();
        f.setPointSize(24);
        f.setBold(true);
        f.setItalic(italic);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, colour);
        l->setPalette(pal);
        l->setAlignment(Qt::AlignCenter);
        labels->addWidget(l);
        return l;
    };
    lbl1 = label(QStringLiteral("Rotinas passando"), Qt::white, false);
    lbl2 = label(QStringLiteral("por Reformulação"), Qt::white, false);
    lbl3 = label(QStringLiteral("na WEB"), Qt::white, false);
    labels->addSpacing(36);
    lbl4 = label(QStringLiteral("em Manutenção"), Qt::black, true);
}
