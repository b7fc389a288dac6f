/*
 * Lets the user pick a store, a date and a terminal, shows that terminal's coupon file and runs
 * refazCupom on it. All the work hangs on btnConsultaClick, which needs its steps in order: store
 * chosen, access checked, store row read by leLoja, then folder and file name built from the row's
 * pGravacao. Each step that fails shows a message and ends the click, so refazCupom runs only when
 * the file was found. The other handlers just tidy the input boxes.
 */
#include "pos/consultas/frm_CuponsTef.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "pos/Comum.h"
#include "pos/carga/ArquivosCarga.h"
#include "pos/carga/CargaPdv.h"
#include "pos/consultas/RefazCupom.h"
#include "pos/fontes/FontesPdv.h"
#include "pos/recepcao/ArquivoCupons.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
}

TfrmCuponsTef::TfrmCuponsTef(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmCuponsTef"));
    setWindowTitle(QStringLiteral("Acrescenta TEF a Cupons Recuperados"));
    resize(620, 420);
    cb_Lojas = new QComboBox(this);
    edtData = new QLineEdit(this);
    edtPDV = new QLineEdit(this);
    setMaxLength(edtPDV, 3);
    setNumbersOnly(edtPDV);
    edtLoja = new QLineEdit(this);
    edtLeitura = new QLineEdit(this);
    edtGravacao = new QLineEdit(this);
    for (QLineEdit *e : {edtLoja, edtLeitura, edtGravacao})
        e->setReadOnly(true);
    lblAguarde = new QLabel(QStringLiteral("Aguarde, por favor. Gerando Tabela de Cupons Vendidos ..."), this);
    lblAguarde->hide();
    mmo1 = new QPlainTextEdit(this);
    mmo1->setReadOnly(true);
    btnConsulta = new QPushButton(QStringLiteral("Consulta"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Selecione a Loja"), this), 0, 0);
    g->addWidget(cb_Lojas, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data (Informe Somente Números: ddmmaa)"), this), 1, 0);
    g->addWidget(edtData, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Nº PDV"), this), 2, 0);
    g->addWidget(edtPDV, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Loja"), this), 3, 0);
    g->addWidget(edtLoja, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Leitura"), this), 4, 0);
    g->addWidget(edtLeitura, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Gravação"), this), 5, 0);
    g->addWidget(edtGravacao, 5, 1);
    g->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lblAguarde);
    botoes->addStretch();
    botoes->addWidget(btnConsulta);
    botoes->addWidget(btnFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addWidget(mmo1, 1);
    raiz->addLayout(botoes);

    // activated fires for a choice made by the user, not for setCurrentIndex, which is why
    // FormShow calls cb_LojasChange itself.
    connect(cb_Lojas, &QComboBox::activated, this, [this] { cb_LojasChange(); });
    connect(edtData, &QLineEdit::returnPressed, this, [this] { edtDataKeyPress(); });
    connect(edtPDV, &QLineEdit::editingFinished, this, [this] { edtPDVExit(); });
    connect(btnConsulta, &QPushButton::clicked, this, [this] { btnConsultaClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // Called last, once the widgets exist and their signals are connected.
    FormCreate();
}

TfrmCuponsTef::~TfrmCuponsTef() = default;

void TfrmCuponsTef::closeEvent(QCloseEvent *event)
{
    pos::fechaJanela(this, meios().banco);
    TFormBase::closeEvent(event);
}

void TfrmCuponsTef::FormShow()
{
    pos::preencheLojas(cb_Lojas, meios().sessao);
    // With a single store there is nothing to choose, so it is selected and the focus moves on to
    // the date; with several the user has to pick.
    if (cb_Lojas->count() == 1)
    {
        cb_Lojas->setCurrentIndex(0);
        cb_LojasChange();
        edtData->setFocus();
    }
}

void TfrmCuponsTef::cb_LojasChange()
{
    pNumLoja = pos::lojaEscolhida(cb_Lojas);
}

void TfrmCuponsTef::edtDataKeyPress()
{
    fontes::entraData(this, edtData);
}

void TfrmCuponsTef::edtPDVExit()
{
    // An empty box stays empty here instead of turning into "000"; a typed "7" becomes "007", the
    // three-digit form used in the file name.
    if (!edtPDV->text().isEmpty())
        edtPDV->setText(TFuncGerais::So_NumerosT(edtPDV->text()).rightJustified(3, u'0'));
}

// Reads the store inside passoBanco and tells three failures apart: the step itself failed, no
// connection was made, or the read gave no row. The member fields are written only after all three
// are ruled out, so a failure leaves the values of the previous store in place.
bool TfrmCuponsTef::leLoja(const QString &codigo)
{
    const QString semLoja = QStringLiteral("Erro de leitura parâmetros de Loja");
    // Starts true so that only a refused connection, noted inside the step, leads to the
    // no-connection warning.
    bool conectou = true;
    std::optional<QStringList> l;
    const janelas::Falha falha{.local = {},
                               .texto = QStringLiteral("Erro Leitura %1"),
                               .titulo = {},
                               .depois = [this, semLoja] { Mensagem(semLoja); },
                               .registra = false,
                               .desconecta = false};
    if (!janelas::passoBanco(this, falha,
                             [&]
                             {
                                 conectou = janelas::conecta(this);
                                 if (conectou)
                                     l = carga::loja(meios().banco, codigo.toInt());
                             }))
        return false;
    if (!conectou)
    {
        janelas::avisaSemConexao(this, {});
        Mensagem(semLoja);
        return false;
    }
    // Connected, but the read gave no value; the at() calls below need one.
    if (!l)
    {
        Mensagem(semLoja);
        return false;
    }
    // id_loja, cnpj, fantasia, regime, uf, leitura, gravacao
    edtLoja->setText(l->at(0) + u' ' + l->at(2));
    // Fields are taken by position, so the row must keep the order listed above and hold at least
    // seven values.
    pCnpj_Loja = l->at(1);
    pLeitura = l->at(5);
    pGravacao = l->at(6);
    edtLeitura->setText(pLeitura);
    edtGravacao->setText(pGravacao);
    return true;
}

void TfrmCuponsTef::btnConsultaClick()
{
    pNumLoja = pos::lojaEscolhida(cb_Lojas);
    if (pNumLoja.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione a Loja"), QStringLiteral("Loja"));
        cb_Lojas->setFocus();
        return;
    }
    // Checked before leLoja, so a store the user may not see is never read for this window.
    if (!meios().acessos.ChecaUsuLoja(pNumLoja))
    {
        Mensagem(pos::semPermissao(pNumLoja), QStringLiteral("Seleção de Loja"));
        return;
    }
    if (!leLoja(pNumLoja))
        return;
    const QString data = TFuncGerais::StrToDataInv(edtData->text());
    // Normalised again because the click must not depend on edtPDVExit having run; an empty box
    // gives "000" here.
    const QString pdv = TFuncGerais::So_NumerosT(edtPDV->text()).rightJustified(3, u'0');
    const QString pasta = recepcao::pastaDoDia(pGravacao, data);
    const QString nome = recepcao::nomeCupons(data, pdv);
    // The date is tested first, so an empty one ends the click without a search for the file.
    if (data.isEmpty() || !carga::existe(pasta, nome))
    {
        Mensagem(QStringLiteral("Não pude Encontrar o Cupom na Data"));
        return;
    }
    const QString arquivo = carga::achaArquivo(pasta, nome);
    btnConsulta->setEnabled(false);
    // Read before refazCupom and not again afterwards, so the box shows the file as it stood
    // before that call. If no lines come back the box keeps its former text and the work still
    // goes on.
    if (const auto linhas = recepcao::leLinhas(arquivo))
        mmo1->setPlainText(linhas->join(u'\n'));
    lblAguarde->show();
    const consultas::Refeito r = consultas::refazCupom(arquivo, pasta, pdv);
    lblAguarde->hide();
    // Shown one by one, in the order refazCupom gave them, after the waiting label is gone.
    for (const QString &m : r.mensagens)
        Mensagem(m);
    btnFechar->setFocus();
}
