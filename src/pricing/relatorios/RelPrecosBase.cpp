#include "pricing/relatorios/RelPrecosBase.h"

#include "core/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "pricing/etiquetas/EtiquetasBase.h"
#include "pricing/relatorios/dados/RelPrecosSql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRelPrecosBase::TRelPrecosBase(QWidget *parent, const QString &titulo, Partes partes) : TFormBase(parent)
{
    setWindowTitle(titulo);
    cmbLojas = new QComboBox(this);
    cmbLojas->setObjectName(QStringLiteral("cmbLojas"));
    cmbLojas->setMinimumWidth(300);
    lblInicio = janelas::rotulo(QStringLiteral("Data inicial:"), this);
    lblFinal = janelas::rotulo(QStringLiteral("Data final:"), this);
    dtpInicio = novoSeletorData(this);
    dtpFinal = novoSeletorData(this);
    edtQuantLinhas = new QLineEdit(QStringLiteral("0"), this);
    edtQuantLinhas->setObjectName(QStringLiteral("edtQuantLinhas"));
    edtQuantLinhas->setFixedWidth(80);
    setNumbersOnly(edtQuantLinhas);
    btnImprime = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprime->setObjectName(QStringLiteral("btnImprime"));
    btnImprime->setToolTip(QStringLiteral("Imprimir..."));
    btnImprime->setMinimumHeight(32);
    btnExporta = new QPushButton(QStringLiteral("Exportar"), this);
    btnExporta->setToolTip(QStringLiteral("Exportar..."));
    btnExporta->setVisible(false);
    btnExporta->setEnabled(false);

    auto *g = new QGridLayout;
    int linha = 0;
    auto *rotuloLoja = janelas::rotulo(QStringLiteral("Loja:"), this);
    g->addWidget(rotuloLoja, linha, 0);
    g->addWidget(cmbLojas, linha++, 1, 1, 3);
    rotuloLoja->setVisible(partes.loja);
    cmbLojas->setVisible(partes.loja);
    g->addWidget(lblInicio, linha, 0);
    g->addWidget(dtpInicio, linha, 1);
    g->addWidget(lblFinal, linha, 2);
    g->addWidget(dtpFinal, linha++, 3);
    for (QWidget *w : {static_cast<QWidget *>(dtpInicio), static_cast<QWidget *>(dtpFinal)})
        w->setVisible(partes.datas);
    lblInicio->setVisible(partes.datas && partes.legendas);
    lblFinal->setVisible(partes.datas && partes.legendas);
    auto *rotuloLinhas = janelas::rotulo(QStringLiteral("Quantidade de linhas de retorno:"), this);
    auto *nota = janelas::rotulo(QStringLiteral("Zero retorna todos os registros."), this);
    g->addWidget(rotuloLinhas, linha, 0, 1, 2);
    g->addWidget(edtQuantLinhas, linha, 2);
    g->addWidget(nota, linha++, 3);
    for (QWidget *w : {static_cast<QWidget *>(rotuloLinhas), static_cast<QWidget *>(nota),
                       static_cast<QWidget *>(edtQuantLinhas)})
        w->setVisible(partes.linhas);
    g->setColumnStretch(4, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addLayout(g);
    layout->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnExporta);
    botoes->addWidget(btnImprime);
    layout->addLayout(botoes);
    resize(560, 200);

    connect(cmbLojas, &QComboBox::activated, this, [this] { cmbLojasChange(); });
    connect(dtpFinal, &TSeletorData::dateChanged, this, [this] { dtpFinalChange(); });
    connect(btnImprime, &QPushButton::clicked, this, [this] { btnImprimeClick(); });
    FormCreate();
    OnKeyPress(edtQuantLinhas, [this](QObject *s, QChar &k) {
        if (k == u'\r')
        {
            k = QChar();
            btnImprime->setFocus();
        }
        else
            SoNumeros(s, k);
    });
}

void TRelPrecosBase::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    FormShow();
}

void TRelPrecosBase::FormShow()
{
    cmbLojas->clear();
    for (qsizetype i = 1; i < vetLojasT.size(); ++i)
        cmbLojas->addItem(vetLojasT[i]);
    cmbLojas->setCurrentIndex(-1);
    dtpInicio->setDate(relogio::hoje());
    dtpFinal->setDate(relogio::hoje());
}

void TRelPrecosBase::cmbLojasChange()
{
    confereLojaEscolhida(*this, cmbLojas);
}

void TRelPrecosBase::dtpFinalChange()
{
    if (dtpFinal->date().isValid() && dtpInicio->date().isValid() && dtpFinal->date() < dtpInicio->date())
    {
        Mensagem(QStringLiteral("A data inicial não pode ser maior que a data final."));
        dtpFinal->setDate(relogio::hoje());
    }
}

int TRelPrecosBase::limite() const
{
    return relprecos::limite(edtQuantLinhas->text());
}

QString TRelPrecosBase::dia(const TSeletorData *d) const
{
    return TFuncGerais::Dat_Car(d->date());
}

bool TRelPrecosBase::abreConsulta(const std::function<void(db::DbQuery &)> &prepara, const QString &local)
{
    TDataModule1R &dmr = *DataModule1R;
    bool vazio = false;
    try
    {
        if (!dmr.Conecta())
            throw db::DbError(QStringLiteral("08000"), QStringLiteral("Sem Conexão com Banco de Dados DataModule1R"));
        dmr.Qry1.Close();
        prepara(dmr.Qry1);
        dmr.Qry1.Open();
        vazio = dmr.Qry1.Eof();
    }
    catch (const db::DbError &e)
    {
        Mensagem(janelas::ErroConexao);
        if (DataModulo1)
        {
            DataModulo1->GravaErro(local, janelas::textoErro(e));
            DataModulo1->Desconecta();
        }
        return false;
    }
    if (vazio)
    {
        Mensagem(QStringLiteral("Não existem registros para esta pesquisa."));
        fechaConsulta();
        return false;
    }
    return true;
}

QString TRelPrecosBase::lojaAtual() const
{
    return TFuncGerais::parteTexto(cmbLojas->currentText(), QStringLiteral(" | "));
}

void TRelPrecosBase::mostra(report::Report &rel)
{
    rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + Public_Versao);
    if (rel.prepare())
        rel.showPreview(this);
    else
        Mensagem(rel.errorString());
    fechaConsulta();
}

void TRelPrecosBase::fechaConsulta()
{
    DataModule1R->Qry1.Close();
    DataModule1R->Desconecta();
}
