#include "invoicing/gestao/notas/RelNFeEmitidas.h"

#include "core/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "receipt/relatorios/Espelho.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rr = receipt::relatorios;

TRelNFeEmitidas::TRelNFeEmitidas(QWidget *parent) : TFormBase(parent)
{
    edt_Inicial = rr::novoCampoData(this);
    edt_Final = rr::novoCampoData(this);
    chk1 = new QCheckBox(QStringLiteral("Escolhe a Loja ?"), this);
    cb_Lojas = new QComboBox(this);
    cb_Lojas->setEnabled(false);
    cb_Lojas->setMinimumWidth(280);
    lbl1 = new QLabel(QStringLiteral("Se escolhe Loja Estiver Desmarcado, Todas as Lojas Serão Impressas."), this);
    Btc1 = new QPushButton(QStringLiteral("Imprime Relatório"), this);

    auto *datas = new QGridLayout;
    datas->setHorizontalSpacing(10);
    datas->addWidget(janelas::rotulo(QStringLiteral("Data Inicial"), this), 0, 0);
    datas->addWidget(janelas::rotulo(QStringLiteral("Data Final"), this), 0, 1);
    datas->addWidget(edt_Inicial, 1, 0);
    datas->addWidget(edt_Final, 1, 1);
    datas->setColumnStretch(2, 1);
    auto *loja = new QHBoxLayout;
    loja->addWidget(chk1);
    loja->addWidget(cb_Lojas, 1);
    m_corpo = new QVBoxLayout;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(8);
    layout->addLayout(m_corpo);
    layout->addLayout(datas);
    layout->addLayout(loja);
    layout->addWidget(lbl1);
    layout->addWidget(Btc1);
    resize(560, 300);

    connect(Btc1, &QPushButton::clicked, this, &TRelNFeEmitidas::Btc1Click);
    connect(chk1, &QCheckBox::clicked, this, &TRelNFeEmitidas::chk1Click);
    FormCreate();
    const auto enter = [this](QObject *s, QChar &k)
    {
        if (k == QChar(13))
            Datas(s);
    };
    OnKeyPress(edt_Inicial, enter);
    OnKeyPress(edt_Final, enter);
    // both dates normalised on leaving: an end date never reaches the converter as typed
    OnExit(edt_Inicial, [this](QObject *s) { Datas(s); });
    OnExit(edt_Final, [this](QObject *s) { Datas(s); });
}

void TRelNFeEmitidas::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

void TRelNFeEmitidas::FormShow()
{
    rr::preencheLojas(cb_Lojas);
}

void TRelNFeEmitidas::closeEvent(QCloseEvent *event)
{
    if (DataModulo1)
        DataModulo1->Desconecta();
    if (DataModule1R)
        DataModule1R->Desconecta();
    setAttribute(Qt::WA_DeleteOnClose);
    TFormBase::closeEvent(event);
}

void TRelNFeEmitidas::chk1Click()
{
    cb_Lojas->setEnabled(chk1->isChecked());
    if (chk1->isChecked())
    {
        cb_Lojas->setFocus();
        return;
    }
    cb_Lojas->setCurrentIndex(-1);
    Btc1->setFocus();
}

void TRelNFeEmitidas::Btc1Click()
{
    const QString ini = edt_Inicial->text().trimmed();
    const QString fim = edt_Final->text().trimmed();
    const auto dIni = dataDigitada(ini);
    const auto dFim = dataDigitada(fim);
    if (ini.size() <= 5 || fim.size() < 6 || !dIni || !dFim || *dFim < *dIni)
    {
        Mensagem(QStringLiteral("Informe as Datas Corretamente"), QStringLiteral("Checagem de Datas"));
        edt_Inicial->setFocus();
        return;
    }
    Periodo p{TFuncGerais::Dat_Car(*dIni), TFuncGerais::Dat_Car(*dFim), {}};
    QString nomeLoja;
    if (chk1->isChecked())
    {
        // the print would have to name a store
        if (cb_Lojas->currentIndex() < 0)
        {
            Mensagem(QStringLiteral("Selecione a Loja"), QStringLiteral("Seleção de Loja"));
            cb_Lojas->setFocus();
            return;
        }
        p.loja = cb_Lojas->currentText().left(2);
        nomeLoja = rr::nomeDaLoja(cb_Lojas->currentText());
    }
    if (!existe(p))
    {
        Mensagem(QStringLiteral("Não Encontrei Movimento na Data"), QStringLiteral("Acesso ao Banco NFe"));
        close();
        return;
    }
    if (!p.loja.isEmpty() && !Confirma(QStringLiteral("Imprime Somente Notas da Loja ") + nomeLoja + QStringLiteral(" ?")))
        return;
    if (!Confirma(QStringLiteral("Confirma Impressão do Relatório ?")))
        return;
    if (imprime(p))
        close();
}

bool TRelNFeEmitidas::existe(const Periodo &p)
{
    if (!DataModulo1->FDConnection1.connected() && !DataModulo1->Conecta())
    {
        Mensagem(QStringLiteral("Problema de Conexão c/Banco, Tente novamente, por gentileza"),
                 QStringLiteral("Conexão com Banco de Dados"));
        return false;
    }
    db::DbQuery &q = DataModulo1->Qry1;
    try
    {
        q.Close();
        existencia(q, p);
        q.Open();
    }
    catch (const db::DbError &e)
    {
        janelas::avisaSemConexao(this);
        DataModulo1->GravaErro(QStringLiteral("Busca SQL DataModulo1, ") + tag(), janelas::textoErro(e));
        return false;
    }
    const bool tem = !q.IsEmpty();
    q.Close();
    return tem;
}

bool TRelNFeEmitidas::imprime(const Periodo &p)
{
    return rr::imprimeNota(this, [&](db::DbQuery &q) { relatorio(q, p); }, QStringLiteral("Busca SQL DataModule1R, ") + tag(),
                       modelo(), atualizaModelo(), rr::lojaDoCabecalho());
}
