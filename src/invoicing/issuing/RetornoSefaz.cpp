#include "invoicing/issuing/RetornoSefaz.h"

#include "core/janelas/Formulario.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmRetornoSefaz::TfrmRetornoSefaz(const Retorno &retorno, QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmRetornoSefaz"));
    setWindowTitle(QStringLiteral(" Retorno NFe - Sefaz"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
    auto *g = new QGridLayout(this);
    struct Campo
    {
        QLineEdit *&edit;
        const char *nome;
        const char *rotulo;
    };
    const Campo campos[] = {{edt_Status, "edt_Status", "Status"},
                            {edt_Motivo, "edt_Motivo", "Motivo"},
                            {edt_Recibo, "edt_Recibo", "Recibo"},
                            {edt_Protocolo, "edt_Protocolo", "Protocolo"}};
    int linha = 0;
    for (const Campo &c : campos)
    {
        c.edit = new QLineEdit(this);
        c.edit->setObjectName(QLatin1String(c.nome));
        c.edit->setReadOnly(true);
        g->addWidget(janelas::rotulo(QLatin1String(c.rotulo), this), linha, 0);
        g->addWidget(c.edit, linha, 1);
        ++linha;
    }
    edt_Motivo->setMinimumWidth(edt_Motivo->fontMetrics().horizontalAdvance(QString(60, u'M')));
    btn_Retorna = new QPushButton(QStringLiteral("Retorna"), this);
    btn_Retorna->setObjectName(QStringLiteral("btn_Retorna"));
    g->addWidget(btn_Retorna, linha, 1, Qt::AlignRight);
    connect(btn_Retorna, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
    edt_Status->setText(retorno.status);
    edt_Motivo->setText(retorno.motivo);
    edt_Recibo->setText(retorno.recibo);
    edt_Protocolo->setText(retorno.protocolo);
}

TfrmRetornoSefaz::~TfrmRetornoSefaz() = default;
