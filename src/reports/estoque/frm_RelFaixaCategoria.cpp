/*
 * Two windows print over a range of categories: the stock lines, and the sales with their cost.
 * Both follow one path: categorias.confere settles the store, the filter is gathered in a
 * FaixaCategorias, abreImpressao opens the query on the report module, and the template loaded
 * into frxReport11 is previewed. The stock window first counts the rows and tells the user the
 * number, while the sales window first reads an optional period. A step that fails ends the
 * handler, so the preview is reached only with the query open and the template loaded.
 */
#include "reports/estoque/frm_RelFaixaCategoria.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "core/janelas/RelatorioImpressao.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "reports/estoque/Comum.h"
#include "reports/estoque/dados/EstoqueSql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The base class is initialised before the members, so btnImprime already exists when categorias
// receives it.
TfrmRelEstoqueSecao::TfrmRelEstoqueSecao(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m,
                                          {.periodo = janelas::Periodo::Nenhum, .planilha = false, .limite = false}),
      categorias(this, btnImprime)
{
    mostraSoNaPrimeira();
    // Qt deletes the window once it is closed, so it has to live on the heap and a pointer kept
    // elsewhere dies with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relatório de Estoque p/ Seção - EST010"));
    // An auto-default button in a Qt dialog reacts to Enter pressed in a field; with this off,
    // Enter there does not start the print.
    btnImprime->setAutoDefault(false);
    setObjectName(QStringLiteral("frmRelEstoqueSecao"));
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Loja"), this), 0, 0, 1, 3);
    g->addWidget(cmbLojas, 1, 0, 1, 3);
    // The category rows begin at grid row 2, below the store label and its list in rows 0 and 1.
    // The other window passes 3, because its dates take row 2.
    categorias.monta(g, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->addLayout(g);
    layout->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprime);
    layout->addLayout(botoes);
    resize(560, 300);
    FormCreate();
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelEstoqueSecao::btnImprimeClick);
}

TfrmRelEstoqueSecao::~TfrmRelEstoqueSecao() = default;

void TfrmRelEstoqueSecao::FormShow()
{
    iniciaFiltro(true);
}

// pRecnos is assigned only when the count returns, so after a failure it still holds the number of
// an earlier count; the caller must look at the result before using it.
bool TfrmRelEstoqueSecao::contaRegistros(const estoque::sql::FaixaCategorias &faixa)
{
    janelas::Banco &banco = meios().banco;
    // disconnected after, whatever the count gave
    const bool contou = janelas::passoBanco(
        this, {.local = QStringLiteral("Erro Select frmRelEstoqueSecao, Contagem EST010"), .desconecta = false},
        [&]
        {
            // Connecting inside the step sends a failed connection down the same path as a failed
            // count.
            janelas::conectaNoPasso(banco);
            pRecnos = estoque::sql::contaEstoqueFaixa(banco.conexao(), faixa);
        });
    // The step was told not to disconnect, so it is done here for success and failure alike, with
    // the shared query closed before its connection goes.
    fechaConsultaCompartilhada(banco);
    banco.Desconecta();
    return contou;
}

void TfrmRelEstoqueSecao::btnImprimeClick()
{
    const auto loja = categorias.confere(cmbLojas);
    if (!loja)
        return;
    // Store "00" is handed on as an empty text, while another code, such as "07", goes through as
    // it stands.
    const estoque::sql::FaixaCategorias faixa{categorias.edt_Categoria->text(), categorias.edt_Categoria2->text(),
                                              *loja == u"00" ? QString() : *loja};
    if (!contaRegistros(faixa))
        return;
    // A count of zero is announced like any other and does not stop the print.
    Mensagem(QStringLiteral("Serão Impressos ") + QString::number(pRecnos) + QStringLiteral(" Registros"),
             QStringLiteral("Impressão"));
    TDataModule1R &dmr = relatorios();
    // contaRegistros has dropped the connection by now, so this step cannot count on finding it
    // open.
    if (!abreImpressao({.local = QStringLiteral("Erro DataModulo1R, Select frmRelEstoqueSecao"), .noRelatorio = true},
                       [&] { estoque::sql::abreEstoqueFaixa(dmr, faixa); }))
        return;
    // A reference to the module's own report, not a copy. The sales window loads its template into
    // the same object, so each print has to load its own before the preview.
    report::Report &rel = dmr.frxReport11;
    if (!estoque::carregaModelo(this, rel, caminhoModelo(QStringLiteral("Rel_EtoqueSecao.fr3"), false), primeiraLoja(),
                                QStringLiteral("Impressão Rel.Estoque p/Seção")))
        return;
    versao(rel);
    previa(rel);
}

// ---------------------------------------------------------------------------------------------------------------

TfrmRelCmvEstatico::TfrmRelCmvEstatico(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, {.periodo = janelas::Periodo::Nenhum,
                                                   .planilha = false,
                                                   .limite = false,
                                                   .imprime = QStringLiteral("Imprime Relatório"),
                                                   .alturaImprime = 34,
                                                   .imprimeCor = true}),
      categorias(this, btnImprime)
{
    mostraSoNaPrimeira();
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relatório de Vendas (CMV) - Estático por Setor - MVE002"));
    btnImprime->setAutoDefault(false);
    setObjectName(QStringLiteral("frmRelCmvEstatico"));
    edt_Inicial = estoque::campoData(this, "edt_Inicial");
    edt_Final = estoque::campoData(this, "edt_Final");
    setTabOrder(edt_Final, btnImprime);
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Loja"), this), 0, 0, 1, 3);
    g->addWidget(cmbLojas, 1, 0, 1, 3);
    auto *datas = new QGridLayout;
    datas->addWidget(janelas::rotulo(QStringLiteral("Data Inicial"), this), 0, 0);
    datas->addWidget(janelas::rotulo(QStringLiteral("Data Final"), this), 0, 1);
    datas->addWidget(edt_Inicial, 1, 0);
    datas->addWidget(edt_Final, 1, 1);
    datas->setColumnStretch(2, 1);
    g->addLayout(datas, 2, 0, 1, 3);
    categorias.monta(g, 3);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->addLayout(g);
    layout->addStretch();
    layout->addWidget(btnImprime);
    resize(560, 360);
    FormCreate();
    // One handler serves both date fields and tells them apart by Sender.
    OnKeyPress(edt_Inicial, &TfrmRelCmvEstatico::edt_InicialKeyPress);
    OnKeyPress(edt_Final, &TfrmRelCmvEstatico::edt_InicialKeyPress);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelCmvEstatico::Btc1Click);
}

TfrmRelCmvEstatico::~TfrmRelCmvEstatico() = default;

void TfrmRelCmvEstatico::FormShow()
{
    // the central module's shared query reads its long results in big blocks from here on
    blocoConsultaCompartilhada(meios().banco, 200000);
    iniciaFiltro(false);
    // With a single store in the list there is nothing to choose, so it is selected at once.
    if (cmbLojas->count() == 1)
        cmbLojas->setCurrentIndex(0);
}

// Enter, character 13, rewrites the text of the field that sent it as a formatted date; other keys
// pass, and a sender that is not a line edit is ignored.
void TfrmRelCmvEstatico::edt_InicialKeyPress(QObject *Sender, QChar &Key)
{
    auto *e = qobject_cast<QLineEdit *>(Sender);
    if (Key == QChar(13) && e)
        e->setText(TFuncGerais::Verifica_FormataData(e->text()));
}

void TfrmRelCmvEstatico::Btc1Click()
{
    const auto loja = categorias.confere(cmbLojas);
    if (!loja)
        return;
    // typed or formatted, a date is read day first; an empty one stays empty
    QString dias[2];
    QLineEdit *campos[2] = {edt_Inicial, edt_Final};
    // The initial date is checked before the final one, and the first that cannot be read stops
    // the print with the focus on its field.
    for (int i = 0; i < 2; ++i)
    {
        const QString t = campos[i]->text().trimmed();
        // An empty field skips the parsing and leaves its entry in dias empty, which is how
        // abreCmvFaixa learns that no date was given.
        if (t.isEmpty())
            continue;
        // The text is parsed here whatever the key handler did, because a click on the button can
        // come without Enter ever being pressed in the field.
        const auto d = leDataCampo(t);
        if (!d)
        {
            Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"));
            campos[i]->setFocus();
            return;
        }
        dias[i] = TFuncGerais::Dat_Car(*d);
    }
    // Here the store code goes on unchanged, without the turn of "00" into an empty text that the
    // stock window makes.
    const estoque::sql::FaixaCategorias faixa{categorias.edt_Categoria->text(), categorias.edt_Categoria2->text(),
                                              *loja};
    TDataModule1R &dmr = relatorios();
    if (!abreImpressao({.local = QStringLiteral("Erro DataModulo1R, Select frmRelCmvEstatico"), .noRelatorio = true},
                       [&] { estoque::sql::abreCmvFaixa(dmr, faixa, dias[0], dias[1]); }))
        return;
    report::Report &rel = dmr.frxReport11;
    if (!estoque::carregaModelo(this, rel, caminhoModelo(QStringLiteral("Rel_CmvEstatico-2.fr3"), true),
                                primeiraLoja(), QString()))
        return;
    versao(rel);
    previa(rel);
}
