/*
 * Runs a DRE for one store and period and previews it as a report. The print button checks the
 * inputs, then goes through four steps: draw a free random key, compute work rows under that key,
 * show the report from those rows, and remove them. The key fields p_prefixopl and p_prefixop tie
 * the steps together, so they must be set before the computation and stay unchanged until the
 * removal. The steps that use the database go through the shared step helpers, which report
 * failure as a bool that decides whether the next one runs.
 */
#include "finance/dre/frm_DreImpressao.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/Movimentos.h"
#include "finance/dre/LayoutsDre.h"
#include "finance/dre/dados/ImpressaoSql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString TituloDataImpressao = QStringLiteral("Seleção p/ Data");
const QString LocalImpressao = QStringLiteral("Erro frm_DreImpressao, Dre_Trab");
} // namespace

TfrmDreImpressao::TfrmDreImpressao(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, {.periodo = janelas::Periodo::Nenhum,
                                                   .planilha = false,
                                                   .limite = false,
                                                   .imprime = QStringLiteral("Imprime DRE"),
                                                   .alturaImprime = 0}),
      geraChave([] { return TFuncGerais::GeraChaveAleatoria(8); })
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    for (QLineEdit *e : {edtDataIni, edtDataFim})
        OnExit(e, [this](QObject *s) { Datas(s); });
    connect(btnImprime, &QPushButton::clicked, this, &TfrmDreImpressao::BtcImprimeClick);
}

TfrmDreImpressao::~TfrmDreImpressao() = default;

// btnImprime and cmbLojas are not created here: they come from the JanelaRelatorio base, set up by
// the options passed in the constructor. This method creates the remaining fields and places them
// all in one layout.
void TfrmDreImpressao::setupUi()
{
    setObjectName(QStringLiteral("frmDreImpressao"));
    setWindowTitle(QStringLiteral("Impressão DRE"));
    cmbDRE = new QComboBox(this);
    cmbDRE->setObjectName(QStringLiteral("cmbDRE"));
    cmbDRE->setMinimumWidth(380);
    edtDataIni = new QLineEdit(this);
    edtDataIni->setObjectName(QStringLiteral("edtDataIni"));
    edtDataFim = new QLineEdit(this);
    edtDataFim->setObjectName(QStringLiteral("edtDataFim"));
    for (QLineEdit *e : {edtDataIni, edtDataFim})
    {
        setMaxLength(e, 10);
        e->setFixedWidth(100);
    }
    // the print after the dates, as they were made after it
    setTabOrder(edtDataFim, btnImprime);
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Loja:"), this), 0, 0);
    g->addWidget(cmbLojas, 0, 1, Qt::AlignLeft);
    g->addWidget(janelas::rotulo(QStringLiteral("DRE"), this), 1, 0);
    g->addWidget(cmbDRE, 1, 1, Qt::AlignLeft);
    auto *datas = new QHBoxLayout;
    datas->addWidget(edtDataIni);
    datas->addSpacing(16);
    datas->addWidget(janelas::rotulo(QStringLiteral("Data Final:"), this));
    datas->addWidget(edtDataFim);
    datas->addStretch();
    g->addWidget(janelas::rotulo(QStringLiteral("Data Inicial:"), this), 2, 0);
    g->addLayout(datas, 2, 1);
    g->setColumnStretch(1, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnImprime);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(b);
}

void TfrmDreImpressao::FormShow()
{
    pId_DRE = 0;
    extrato::preencheLojas(cmbLojas, meios().sessao, pLoja);
    dre::preencheLista(this, cmbDRE, LocalImpressao);
}

// Checks run from the layout to the dates to the store, and the first one that fails shows its
// message and returns with the window still open. Nothing touches the database until all of them
// have passed.
void TfrmDreImpressao::BtcImprimeClick()
{
    if (cmbDRE->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione a DRE, por favor"), dre::TituloDre);
        return;
    }
    if (!Confirma(QStringLiteral("Confirma ?")))
        return;
    // With no store selected the combo text is empty, but the store check further down returns
    // before this number can reach the computation.
    p_idLoja = extrato::numeroLoja(cmbLojas->currentText());
    pId_DRE = TFuncGerais::So_NumerosT(TFuncGerais::Le_Campo(2, cmbDRE->currentText())).toInt();
    const QString ini = TFuncGerais::Verifica_FormataData(edtDataIni->text());
    const QString fim = TFuncGerais::Verifica_FormataData(edtDataFim->text());
    if (ini.isEmpty() || fim.isEmpty())
    {
        Mensagem(QStringLiteral("As duas Datas Deverão ser Informadas"), TituloDataImpressao);
        return;
    }
    // The formatted dates go back into the fields because imprime later reads the period for the
    // report heading from there.
    edtDataIni->setText(ini);
    edtDataFim->setText(fim);
    p_dini = TFuncGerais::StrToDataInv(ini);
    p_dfim = TFuncGerais::StrToDataInv(fim);
    // Comparing the texts works because yymmdd puts the most significant part first: 31 January
    // 2024 gives 240131 and 1 February 2024 gives 240201, which sorts after it. Equal dates pass,
    // so a single day is a valid period.
    if (p_dini > p_dfim)
    {
        Mensagem(QStringLiteral("Data Final deve ser Maior ou Igual a Inicial"), TituloDataImpressao);
        return;
    }
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecie a Loja"), QStringLiteral("Seleção de Loja"));
        return;
    }
    if (!sorteiaChave())
        return;
    // The && keeps the report from opening after a failed computation. The removal stands outside
    // the condition, so it is tried after success and failure alike, and the window stays open for
    // another try unless imprime returned true.
    const bool impresso = calcula() && imprime();
    apagaTrabalho();
    if (impresso)
        close();
}

// Draws a key and asks the database whether it is unused, with a second draw if the first is
// taken. The check matters because the work rows are read and removed by this key alone: sharing
// it would mix two computations and delete the other one's rows. A database failure ends the
// attempt at once, without a second draw.
bool TfrmDreImpressao::sorteiaChave()
{
    for (int tentativa = 0; tentativa < 2; ++tentativa)
    {
        p_prefixopl = geraChave();
        // The trailing % makes the key a prefix pattern for SQL LIKE, so a key ABCD1234 becomes
        // ABCD1234%.
        p_prefixop = p_prefixopl + u'%';
        bool livre = false;
        const bool ok = janelas::passoBanco(this, {.local = LocalImpressao},
                                            [&]
                                            {
                                                janelas::conecta(this);
                                                livre = finance::dre::chaveLivre(meios().banco.conexao(), p_prefixop);
                                            });
        if (!ok)
            return false;
        if (livre)
            return true;
    }
    Mensagem(QStringLiteral("Problemas na Geração da Chave Aleatória. Tente Novamente, por favor"), dre::TituloDre);
    // Both drawn keys were taken, so they belong to other rows and must not linger in the fields,
    // where apagaTrabalho would use them.
    p_prefixopl.clear();
    p_prefixop.clear();
    return false;
}

// Two different failures end here with false. Either the database step itself fails, which
// passoBanco handles with the texts in falha, or the step succeeds and the database function
// answers with a refusal, whose own text is then shown.
bool TfrmDreImpressao::calcula()
{
    db::FunctionAnswer retorno;
    const janelas::Falha falha{
        .local = LocalImpressao,
        .texto = QStringLiteral("Problemas na Geração da DRE.Tente Novamente, por favor ou Avise a Manutenção"),
        .titulo = dre::TituloDre,
        .desconecta = false};
    if (!janelas::passoBanco(this, falha,
                             [&]
                             {
                                 janelas::conecta(this);
                                 retorno =
                                     finance::dre::calcula(meios().banco.conexao(), {p_prefixop, p_prefixopl, p_idLoja,
                                                                                     p_dini, p_dfim, pId_DRE});
                             }))
        return false;
    if (!retorno)
    {
        Mensagem(retorno.text, QStringLiteral("Gravação DRE"));
        return false;
    }
    return true;
}

// A missing template still returns true, so the window closes just as it does after a preview;
// false is kept for rows that could not be opened. Once abreImpressao has succeeded, both ways out
// close the report query.
bool TfrmDreImpressao::imprime()
{
    const janelas::PassoImpressao passo{.local = QStringLiteral("Erro DataModulo1R, Select frmDreImpressao"),
                                        .titulo = dre::TituloDre,
                                        .noRelatorio = true,
                                        .tituloConexao = dre::TituloDre};
    if (!abreImpressao(passo, [this] { finance::dre::abreLinhas(relatorios(), p_prefixop); }))
        return false;
    report::Report &rel = relatorios().frxReport11;
    if (!rel.loadFromFile(TDataModule1R::templatePath(QStringLiteral("DRE.fr3"))))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"),
                 QStringLiteral("Impressão Rel.Despesas"));
        fechaConsultaRelatorio(relatorios());
        return true;
    }
    const QString primeira = sessao().lojasRede.value(1);
    const QString entrada = cmbDRE->currentText();
    // The store name is cut from the fourth character up to the first bar: in "01 Matriz|x" the
    // bar is at index 9, so mid(3, 6) gives "Matriz".
    rel.setVariable(QStringLiteral("Loja"), primeira.mid(3, primeira.indexOf(u'|') - 3).trimmed());
    rel.setVariable(QStringLiteral("Cliente"), edtDataIni->text() + QStringLiteral(" a ") + edtDataFim->text());
    rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versaoIni);
    // The two fields are swapped for the heading: the second one, which carries the layout number,
    // is printed ahead of the first.
    rel.setVariable(QStringLiteral("Fornec"),
                    TFuncGerais::Le_Campo(2, entrada) + u' ' + TFuncGerais::Le_Campo(1, entrada));
    rel.setVariable(QStringLiteral("TotDesp"), 0);
    rel.showPreview(this);
    // The query may be closed only after showPreview returns, since the report takes its lines
    // from it.
    fechaConsultaRelatorio(relatorios());
    return true;
}

void TfrmDreImpressao::apagaTrabalho()
{
    // Without a key there are no rows of this run to remove, and no pattern is sent to the
    // database.
    if (p_prefixopl.isEmpty())
        return;
    // The result is ignored on purpose of flow: the click handler has already settled whether the
    // window closes, and a failed removal does not change that.
    janelas::passoBanco(this,
                        {.local = {},
                         .texto = QStringLiteral("Sem Conexão, %1"),
                         .titulo = QStringLiteral("Conexão com Banco"),
                         .registra = false,
                         .desconecta = false},
                        [this]
                        {
                            janelas::conecta(this);
                            finance::dre::apagaTrabalho(meios().banco.conexao(), p_prefixop);
                        });
}

void TfrmDreImpressao::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

void TfrmDreImpressao::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
