/*
 * Builds the window of the suppliers and customers registry and runs its opening and closing. The
 * constructor creates the fields and buttons, lays them out in one grid above the list and then
 * ties their signals and keys to the handlers. On showing, the window goes to its resting state,
 * lists the latest partners, checks the user's access and puts the first partner in the fields. On
 * closing, it releases the shared query and marks itself for deletion. Public_Chave is the grid
 * row being shown, and m_preenchendo keeps the grid's own refilling from counting as a user's
 * choice.
 */
#include "registries/fornecedores/frm_FornecCli.h"

#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/Interfaces.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Regime.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "registries/enderecos/frm_BuscaCEP.h"
#include "registries/enderecos/frm_BuscaCNPJ.h"
#include "registries/enderecos/frm_ConsMun.h"
#include "registries/fornecedores/FornecCliComum.h"
#include "registries/fornecedores/ValesComprador.h"
#include "registries/fornecedores/frm_ConsFornec.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace fornecedores;
using namespace janelas;

namespace
{
// The stored codes are the positions in these lists.
const QStringList TiposId = {u" Informa CNPJ"_qs, u" Informa CPF"_qs};
// The numbers in the labels are not the positions: 1, 2 and 9 stand at indexes 0, 1 and 2.
// Reordering or inserting an item would change what an index already stored means.
const QStringList TiposIcms = {u" 1 = Contribuinte ICMS"_qs, u" 2 = Contribuinte Isento"_qs,
                               u" 9 = Não contribuinte"_qs};
} // namespace

// conectaSinais comes after setupUi because it uses the widgets and the grid's selection model
// directly.
TfrmFornecCli::TfrmFornecCli(QWidget *parent, const janelas::Meios &m) : TCrudPadraoGrid(parent, m), m_faces(m)
{
    setupUi();
    FormCreate();
    conectaSinais();
}

TfrmFornecCli::~TfrmFornecCli() = default;

// Fields and buttons must both exist before dispoeCampos, which places them in the same grid.
void TfrmFornecCli::setupUi()
{
    setObjectName(QStringLiteral("frmFornecCli"));
    setWindowTitle(TituloFornecCli);
    resize(1180, 690);
    criaCampos();
    criaBotoes();
    dispoeCampos();
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    inicializaGrid();
}

// The partner's fields, in their tab order.
void TfrmFornecCli::criaCampos()
{
    // Qt's default tab order is the order of creation, so moving a line in this method also moves
    // the field in the tab sequence.
    cmbCnpjCpf = new QComboBox(this);
    cmbCnpjCpf->addItems(TiposId);
    // 18 characters is a CNPJ with its mask: 14 digits, two dots, a slash and a hyphen.
    edtCnpjCpf = campoFornecCli(this, 18);
    // a CNPJ typed with its mask shows whole (frame and margins beside the text)
    edtCnpjCpf->setMinimumWidth(edtCnpjCpf->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + 16);
    edtInscricao = campoFornecCli(this, 20, false, "fornecclientes.inscricao");
    edtRazaoSocial = campoFornecCli(this, 45, false, "fornecclientes.razaosocial");
    edtFantasia = campoFornecCli(this, 45, false, "fornecclientes.fantasia");
    edtContato = campoFornecCli(this, 45, false, "fornecclientes.contato");
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems(TiposIcms);
    edtEmail = campoFornecCli(this, 80, false, "fornecclientes.email");
    edtEndereco = campoFornecCli(this, 45, false, "fornecclientes.endereco");
    edtNumero = campoFornecCli(this, 5, true, "fornecclientes.numero");
    edtComplemento = campoFornecCli(this, 30, false, "fornecclientes.complemento");
    edtBairro = campoFornecCli(this, 35, false, "fornecclientes.bairro");
    edtCidade = campoFornecCli(this, 35, false, "fornecclientes.cidade");
    cmbUF = new QComboBox(this);
    cmbUF->addItems(Ufs);
    edtEstado = campoFornecCli(this, 2, false, "fornecclientes.estado");
    // Length 0 goes to fields that start disabled at the end of this method, and to edtDespesa,
    // whose input mask sets its length.
    edtNomeEstado = campoFornecCli(this, 0);
    edtCep = campoFornecCli(this, 8, true, "fornecclientes.cep");
    edtCodigoUF = campoFornecCli(this, 2, false, "fornecclientes.cod_uf");
    edtCodMun = campoFornecCli(this, 5, false, "fornecclientes.cod_mun");
    edtTelefones = campoFornecCli(this, 25, false, "fornecclientes.fones");
    edtObservacoes = campoFornecCli(this, 180, false, "fornecclientes.observacoes");
    const char *const colunasPrazo[] = {"fornecclientes.pr1", "fornecclientes.pr2", "fornecclientes.pr3",
                                        "fornecclientes.pr4", "fornecclientes.pr5"};
    // The counter serves twice: before the increment it picks the column (0 gives pr1), after it
    // numbers the field ("Prazo em Dias 1"). The five share one visible label, so the accessible
    // name is what tells them apart.
    int prazo = 0;
    // The loop goes over the addresses of the members because it assigns the pointers themselves;
    // the same holds for the agreement fields below.
    for (QLineEdit **e : {&edtPrazo1, &edtPrazo2, &edtPrazo3, &edtPrazo4, &edtPrazo5})
    {
        *e = campoFornecCli(this, 2, true, colunasPrazo[prazo++]);
        (*e)->setAccessibleName(QStringLiteral("Prazo em Dias %1").arg(prazo));
        (*e)->setMinimumWidth(24); // five share one column
    }
    edtCredEfet = campoFornecCli(this, 25, false, "fornecclientes.cc_cr_efe");
    edtDebEfet = campoFornecCli(this, 25, false, "fornecclientes.cc_db_efe");
    edtCredAqui = campoFornecCli(this, 25, false, "fornecclientes.cc_cr_aqui");
    edtDebAqui = campoFornecCli(this, 25, false, "fornecclientes.cc_db_aqui");
    edtDespesa = campoFornecCli(this, 0);
    // Six digits in pairs, such as 01.02.03. With a mask, text() keeps the separators, so an empty
    // field reads as ".." and isEmpty() does not detect it.
    edtDespesa->setInputMask(QStringLiteral("99.99.99;_"));
    edtNomeDespesa = campoFornecCli(this, 0);
    cmb_Regime = new QComboBox(this);
    cmb_Regime->addItems(registries::regimes());
    edtDDD = campoFornecCli(this, 2, true, "fornecclientes.ddd");
    edtCelular = campoFornecCli(this, 9, true, "fornecclientes.celular");
    Rd_CliFunc = new TRadioGroup(QStringLiteral(" Tipo "), {u"0 Fornec/Cliente"_qs, u"1 Funcionário"_qs}, this);
    edtLimite = campoFornecCli(this, 11);
    edtConsumido = campoFornecCli(this, 0);
    edtSaldo = campoFornecCli(this, 0);
    for (QLineEdit **e : {&edtConv1, &edtConv2, &edtConv3})
        *e = campoFornecCli(this, 5, true);
    for (QLineEdit **e : {&edtNomeConv1, &edtNomeConv2, &edtNomeConv3})
        *e = campoFornecCli(this, 0);
    cbbTipCli = new QComboBox(this);
    cbbTipCli->addItems(TiposCliente);
    // the longest items would otherwise widen the window past a 1366-pixel screen
    for (QComboBox *c : {cmbCnpjCpf, ComboBox1, cmbUF, cmb_Regime, cbbTipCli})
    {
        // Under this policy the width comes from the minimum length set next, 12 characters, and
        // not from the longest item; the two calls work together.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(12);
    }
    // Names, codes and balances that go with other entries; the state is chosen in cmbUF and not
    // typed in edtEstado.
    for (QLineEdit *e : {edtNomeEstado, edtNomeDespesa, edtConsumido, edtSaldo, edtNomeConv1, edtNomeConv2,
                         edtNomeConv3, edtCodigoUF, edtCodMun, edtEstado})
        e->setEnabled(false);
}

void TfrmFornecCli::criaBotoes()
{
    btnConsulta = botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"), QStringLiteral("Busca registro"), this);
    btnBuscaCNPJ = botao(QStringLiteral("btnBuscaCNPJ"), QStringLiteral("Busca CNPJ"), {}, this);
    btnBuscCEP = botao(QStringLiteral("btnBuscCEP"), QStringLiteral("Busca CEP"), {}, this);
    btnMunicipios =
        botao(QStringLiteral("btnMunicipios"), QStringLiteral("Consulta Código Municípios"), {}, this);
    btnDespesas = botao(QStringLiteral("btnDespesas"), QStringLiteral("Consulta Despesas"), {}, this);
    btnConvenio = botao(QStringLiteral("btnConvenio"), QStringLiteral("Convênio"), {}, this);
    btnVales = botao(QStringLiteral("btnVales"), QStringLiteral("Consulta Vales"), {}, this);
    btnBuscaAvancada = botao(QStringLiteral("btnBuscaAvancada"), QStringLiteral("Busca Avançada"), {}, this);
    btnBuscaAvancada->setVisible(false);
}

// The fields in one grid between the buttons' row and the list: identification and address, then terms, accounts,
// credit and agreements.
void TfrmFornecCli::dispoeCampos()
{
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    int r = 0;
    // Puts a label in column `coluna` and its field beside it, over `largura` columns. A pair at
    // column 0 with width 3 fills columns 1 to 3, so the next pair on that row starts at 4. Labels
    // thus fall in even columns and fields in odd ones, up to column 7.
    const auto par = [&](int linha, int coluna, const char *rot, QWidget *w, int largura = 1)
    {
        g->addWidget(rotulo(QString::fromUtf8(rot), this), linha, coluna);
        g->addWidget(w, linha, coluna + 1, 1, largura);
    };
    // The first pair has no label: the combo that says CNPJ or CPF stands in its place.
    g->addWidget(cmbCnpjCpf, r, 0);
    g->addWidget(edtCnpjCpf, r, 1);
    g->addWidget(btnConsulta, r, 2);
    g->addWidget(btnBuscaCNPJ, r, 3);
    par(r, 4, "Inscrição ", edtInscricao);
    par(r, 6, "Tipo de Contribuinte ICMS", ComboBox1);
    ++r;
    par(r, 0, "Razão Social:", edtRazaoSocial, 3);
    par(r, 4, "Nome Fantasia:", edtFantasia, 3);
    ++r;
    par(r, 0, "Nome Contato:", edtContato, 3);
    par(r, 4, "Email:", edtEmail, 3);
    ++r;
    par(r, 0, "Endereço:", edtEndereco, 3);
    par(r, 4, "Número:", edtNumero);
    par(r, 6, "Complemento:", edtComplemento);
    ++r;
    par(r, 0, "Bairro:", edtBairro);
    par(r, 2, "Cidade:", edtCidade);
    par(r, 4, "UF", cmbUF);
    g->addWidget(btnBuscCEP, r, 6);
    g->addWidget(btnMunicipios, r, 7);
    ++r;
    par(r, 0, "Estado:", edtEstado);
    g->addWidget(edtNomeEstado, r, 2, 1, 2);
    par(r, 4, "CEP:", edtCep);
    par(r, 6, "Cód.Estado IBGE:", edtCodigoUF);
    ++r;
    par(r, 0, "Cód.Município IBGE:", edtCodMun);
    par(r, 2, "Telefones:", edtTelefones);
    par(r, 4, "DDD", edtDDD);
    par(r, 6, "Celular", edtCelular);
    ++r;
    par(r, 0, "Observações:", edtObservacoes, 7);
    ++r;
    // The five terms share a single grid cell through a row layout of their own.
    auto *prazos = new QHBoxLayout;
    for (QLineEdit *e : {edtPrazo1, edtPrazo2, edtPrazo3, edtPrazo4, edtPrazo5})
        prazos->addWidget(e);
    g->addWidget(rotulo(QStringLiteral("Prazo em Dias:"), this), r, 0);
    g->addLayout(prazos, r, 1);
    par(r, 2, "CRT", cmb_Regime);
    par(r, 4, "Tipo", cbbTipCli);
    // The group takes two rows, so columns 6 and 7 of the next row must stay free; the expense row
    // below stops at column 4.
    g->addWidget(Rd_CliFunc, r, 6, 2, 2);
    ++r;
    par(r, 0, "Código da Despesa:", edtDespesa);
    g->addWidget(edtNomeDespesa, r, 2, 1, 2);
    g->addWidget(btnDespesas, r, 4);
    ++r;
    par(r, 0, "Conta Créd.Efetivação:", edtCredEfet);
    par(r, 2, "Conta Déb.Efetivação:", edtDebEfet);
    par(r, 4, "Conta Créd.Aquisição:", edtCredAqui);
    par(r, 6, "Conta Déb.Aquisição:", edtDebAqui);
    ++r;
    par(r, 0, "Limite", edtLimite);
    par(r, 2, "Consumido", edtConsumido);
    par(r, 4, "Saldo", edtSaldo);
    g->addWidget(btnVales, r, 6);
    ++r;
    int c = 0;
    // The three agreements start at columns 0, 2 and 4, which leaves column 6 for the button.
    // Within each, the name gets three times the stretch of the id.
    for (auto [id, nome] : {std::pair{edtConv1, edtNomeConv1}, {edtConv2, edtNomeConv2}, {edtConv3, edtNomeConv3}})
    {
        g->addWidget(rotulo(QStringLiteral("Convênio"), this), r, c);
        auto *h = new QHBoxLayout;
        h->addWidget(id, 1);
        h->addWidget(nome, 3);
        g->addLayout(h, r, c + 1);
        c += 2;
    }
    g->addWidget(btnConvenio, r, 6);
    // Spare width goes to the field columns, while the label columns keep the width of their
    // texts.
    for (int col : {1, 3, 5, 7})
        g->setColumnStretch(col, 1);
    // Position 1 counts on the base window's layout having the buttons' row at 0 and the list
    // after it; a change of that order there would misplace the fields.
    layoutPrincipal()->insertLayout(1, g);
}

void TfrmFornecCli::conectaSinais()
{
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmFornecCli::btnConsultaClick);
    // activated is emitted when the user picks an item, not when code sets the index, so loading a
    // record into the combos does not run these handlers.
    connect(cmbCnpjCpf, &QComboBox::activated, this, &TfrmFornecCli::mascaracnpjcpf);
    connect(cmbUF, &QComboBox::activated, this, &TfrmFornecCli::cmbUFChange);
    connect(btnMunicipios, &QToolButton::clicked, this, &TfrmFornecCli::btnMunicipiosClick);
    connect(btnConvenio, &QToolButton::clicked, this, &TfrmFornecCli::btnConvenioClick);
    connect(btnDespesas, &QToolButton::clicked, this, &TfrmFornecCli::btnDespesasClick);
    connect(btnVales, &QToolButton::clicked, this, &TfrmFornecCli::btnValesClick);
    connect(btnBuscaAvancada, &QToolButton::clicked, this, &TfrmFornecCli::btnBuscaAvancadaClick);
    connect(btnBuscaCNPJ, &QToolButton::clicked, this, &TfrmFornecCli::btnBuscaCNPJClick);
    connect(btnBuscCEP, &QToolButton::clicked, this, &TfrmFornecCli::btnBuscCEPClick);
    // Refilling the grid moves the current cell as well, hence the m_preenchendo test. The
    // connection belongs to the selection model the grid has now: setting another model on the
    // grid would need it made again.
    connect(StringGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this]
            {
                if (!m_preenchendo)
                    StringGridClick();
            });
    StringGrid->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                              { TFuncGerais::DesenhaGrid(*StringGrid, col, row, rect, p); });
    // Wraps a handler so that it runs on Enter (character 13) alone. The key is left unchanged, as
    // it is in the F2 wrapper below.
    const auto enter = [](auto handler)
    {
        return [handler](QObject *, QChar &key)
        {
            if (key == QChar(13))
                handler();
        };
    };
    OnKeyPress(edtCnpjCpf, enter([this] { edtCnpjCpfKeyPress(); }));
    OnKeyPress(edtInscricao, enter([this] { edtInscricaoKeyPress(); }));
    const auto f2 = [](auto handler)
    {
        return [handler](QObject *, int &key, Qt::KeyboardModifiers)
        {
            if (key == Qt::Key_F2)
                handler();
        };
    };
    // n is captured by value, so each field's handlers keep their own number, 1 to 3; a reference
    // would outlive this method's local variable.
    int n = 1;
    for (QLineEdit *conv : {edtConv1, edtConv2, edtConv3})
    {
        OnKeyPress(conv, enter([this, n] { edtConvKeyPress(n); }));
        // Despite its name, edtConvKeyUp runs as the key goes down.
        OnKeyDown(conv, f2([this, n] { edtConvKeyUp(n); }));
        ++n;
    }
    OnKeyDown(edtDespesa, f2([this] { btnDespesasClick(); }));
}

// The resting state and the grid's titles are set before the list is loaded, and Transfere comes
// last because it needs both the rows and Public_Chave.
void TfrmFornecCli::FormShow()
{
    Repouso();
    emRepouso();
    inicializaGrid();
    btnVales->setEnabled(true);
    listaUltimos(30);
    // Row 0 holds the titles, so 1 is the first partner listed.
    Public_Chave = 1;
    // The check is asked with the object name and title set in setupUi, so renaming either changes
    // what is asked. On refusal, close() goes through FormClose, which marks the window for
    // deletion; returning at once keeps the partner out of the fields.
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
    {
        close();
        return;
    }
    Transfere();
}

void TfrmFornecCli::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
    // Qt tests this attribute after the close event has been accepted, so setting it during that
    // event is early enough. The window is then deleted from the event loop, and a pointer kept to
    // it goes stale.
    setAttribute(Qt::WA_DeleteOnClose);
}

// The shared query is released before the base class handles the event.
void TfrmFornecCli::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}
