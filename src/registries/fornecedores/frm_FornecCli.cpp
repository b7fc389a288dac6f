#include "registries/fornecedores/frm_FornecCli.h"

#include "core/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/Interfaces.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Regime.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "registries/enderecos/frm_BuscaCEP.h"
#include "registries/enderecos/frm_BuscaCNPJ.h"
#include "registries/enderecos/frm_ConsMun.h"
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
const QString TituloFornecCli = QStringLiteral("Cadastro fornecedores/clientes");
const QString TituloValidacaoFornecCli = QStringLiteral("Validações Usuário");
const QString TituloExclusaoFornecCli = QStringLiteral("Exclusão Fornec/Clientes");
const QString SemConexaoDuplicidade = janelas::SemConexaoBanco;
const QString JaCadastrado = QStringLiteral("Cnpj / Cpf já Cadastrado");
const QString SelecioneRegistro = QStringLiteral("Selecione um Registro Válido");
const QString NaoEncontrei = QStringLiteral("Não Encontrei o Registro no Banco");
// Where the user finds what a save needs and this window cannot make.
const QString OndeDespesas = QStringLiteral(
    "Escolha-o em \"Consulta Despesas\" (F2 no Código da Despesa); as despesas são cadastradas em "
    "\"Rotinas Financeiras\" > \"Contas a Pagar\" > \"Cadastro de Despesas\".");
const QString OndeMunicipio = QStringLiteral("Escolha o município em \"Consulta Código Municípios\".");

// A failed write logs the operation and the key, not the database's text.
void registraFalhaFornecCli(TDataModulo1 &dados, const QString &local, const char *operacao, const QString &chave)
{
    dados.GravaErro(local, QString::fromLatin1(operacao) + QStringLiteral(" Registro Cnpj ") + chave);
}

const QString FormatoValorFornecCli = QStringLiteral("###,###,##0.00");

const QStringList Ufs = {u"AC"_qs, u"AL"_qs, u"AP"_qs, u"AM"_qs, u"BA"_qs, u"CE"_qs, u"DF"_qs, u"ES"_qs, u"GO"_qs,
                         u"MA"_qs, u"MT"_qs, u"MS"_qs, u"MG"_qs, u"PA"_qs, u"PB"_qs, u"PR"_qs, u"PE"_qs, u"PI"_qs,
                         u"RJ"_qs, u"RN"_qs, u"RS"_qs, u"RO"_qs, u"RR"_qs, u"SC"_qs, u"SP"_qs, u"SE"_qs, u"TO"_qs};
// The stored codes are the positions in these lists.
const QStringList TiposId = {u" Informa CNPJ"_qs, u" Informa CPF"_qs};
const QStringList TiposIcms = {u" 1 = Contribuinte ICMS"_qs, u" 2 = Contribuinte Isento"_qs,
                               u" 9 = Não contribuinte"_qs};
const QStringList TiposCliente = {u"0-Cliente Regular"_qs,    u"1-Cliente Empresa"_qs,     u"2-Funcionário"_qs,
                                  u"3-Fornecedor"_qs,         u"4-Prestador de Serviço"_qs, u"5-Escola"_qs,
                                  u"6-Entidade Pública"_qs,   u"7-Empresa Interna/Loja"_qs, u"8-Cliente Especial"_qs};

QString digitosDe(const QString &t)
{
    return TFuncGerais::So_NumerosT(t);
}

int numeroDe(const QString &t)
{
    return digitosDe(t).toInt();
}

Money dinheiro(const QString &t)
{
    return br::parseMoney(TFuncGerais::So_Numerosv(t)).value_or(Money());
}

QString nomeDoEstado(const QString &uf)
{
    const QString r = TFuncGerais::RetornaUF(uf);
    return r.startsWith(u"ERR") ? QString() : TFuncGerais::Le_Campo(2, r);
}

// The state's IBGE code ("35" for SP); empty for no known state.
QString codigoIbgeDoEstado(const QString &uf)
{
    const QString r = TFuncGerais::RetornaUF(uf.trimmed().toUpper());
    return r.startsWith(u'|') ? TFuncGerais::Le_Campo(3, r) : QString();
}

// coluna: the partner's column the field is saved in
QLineEdit *campoFornecCli(QWidget *pai, int limite, bool numeros = false, const char *coluna = nullptr)
{
    auto *e = new QLineEdit(pai);
    // the font's widest glyph would otherwise set every box's least width
    e->setMinimumWidth(40);
    if (coluna)
        TFormBase::setSavedColumn(e, coluna, limite);
    else if (limite > 0)
        TFormBase::setMaxLength(e, limite);
    if (numeros)
        TFormBase::setNumbersOnly(e);
    return e;
}
} // namespace

TfrmFornecCli::TfrmFornecCli(QWidget *parent) : TCrudPadraoGrid(parent)
{
    setupUi();
    FormCreate();
    conectaSinais();
}

TfrmFornecCli::~TfrmFornecCli() = default;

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
    cmbCnpjCpf = new QComboBox(this);
    cmbCnpjCpf->addItems(TiposId);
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
    edtNomeEstado = campoFornecCli(this, 0);
    edtCep = campoFornecCli(this, 8, true, "fornecclientes.cep");
    edtCodigoUF = campoFornecCli(this, 2, false, "fornecclientes.cod_uf");
    edtCodMun = campoFornecCli(this, 5, false, "fornecclientes.cod_mun");
    edtTelefones = campoFornecCli(this, 25, false, "fornecclientes.fones");
    edtObservacoes = campoFornecCli(this, 180, false, "fornecclientes.observacoes");
    const char *const colunasPrazo[] = {"fornecclientes.pr1", "fornecclientes.pr2", "fornecclientes.pr3",
                                        "fornecclientes.pr4", "fornecclientes.pr5"};
    int prazo = 0;
    for (QLineEdit **e : {&edtPrazo1, &edtPrazo2, &edtPrazo3, &edtPrazo4, &edtPrazo5})
    {
        *e = campoFornecCli(this, 2, true, colunasPrazo[prazo++]);
        (*e)->setMinimumWidth(24); // five share one column
    }
    edtCredEfet = campoFornecCli(this, 25, false, "fornecclientes.cc_cr_efe");
    edtDebEfet = campoFornecCli(this, 25, false, "fornecclientes.cc_db_efe");
    edtCredAqui = campoFornecCli(this, 25, false, "fornecclientes.cc_cr_aqui");
    edtDebAqui = campoFornecCli(this, 25, false, "fornecclientes.cc_db_aqui");
    edtDespesa = campoFornecCli(this, 0);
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
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(12);
    }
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
    const auto par = [&](int linha, int coluna, const char *rot, QWidget *w, int largura = 1)
    {
        g->addWidget(rotulo(QString::fromUtf8(rot), this), linha, coluna);
        g->addWidget(w, linha, coluna + 1, 1, largura);
    };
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
    auto *prazos = new QHBoxLayout;
    for (QLineEdit *e : {edtPrazo1, edtPrazo2, edtPrazo3, edtPrazo4, edtPrazo5})
        prazos->addWidget(e);
    g->addWidget(rotulo(QStringLiteral("Prazo em Dias:"), this), r, 0);
    g->addLayout(prazos, r, 1);
    par(r, 2, "CRT", cmb_Regime);
    par(r, 4, "Tipo", cbbTipCli);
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
    for (int col : {1, 3, 5, 7})
        g->setColumnStretch(col, 1);
    layoutPrincipal()->insertLayout(1, g);
}

void TfrmFornecCli::conectaSinais()
{
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmFornecCli::btnConsultaClick);
    connect(cmbCnpjCpf, &QComboBox::activated, this, &TfrmFornecCli::mascaracnpjcpf);
    connect(cmbUF, &QComboBox::activated, this, &TfrmFornecCli::cmbUFChange);
    connect(btnMunicipios, &QToolButton::clicked, this, &TfrmFornecCli::btnMunicipiosClick);
    connect(btnConvenio, &QToolButton::clicked, this, &TfrmFornecCli::btnConvenioClick);
    connect(btnDespesas, &QToolButton::clicked, this, &TfrmFornecCli::btnDespesasClick);
    connect(btnVales, &QToolButton::clicked, this, &TfrmFornecCli::btnValesClick);
    connect(btnBuscaAvancada, &QToolButton::clicked, this, &TfrmFornecCli::btnBuscaAvancadaClick);
    connect(btnBuscaCNPJ, &QToolButton::clicked, this, &TfrmFornecCli::btnBuscaCNPJClick);
    connect(btnBuscCEP, &QToolButton::clicked, this, &TfrmFornecCli::btnBuscCEPClick);
    connect(StringGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this]
            {
                if (!m_preenchendo)
                    StringGridClick();
            });
    StringGrid->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                              { TFuncGerais::DesenhaGrid(*StringGrid, col, row, rect, p); });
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
    int n = 1;
    for (QLineEdit *conv : {edtConv1, edtConv2, edtConv3})
    {
        OnKeyPress(conv, enter([this, n] { edtConvKeyPress(n); }));
        OnKeyDown(conv, f2([this, n] { edtConvKeyUp(n); }));
        ++n;
    }
    OnKeyDown(edtDespesa, f2([this] { btnDespesasClick(); }));
}

void TfrmFornecCli::inicializaGrid()
{
    StringGrid->setColCount(NumColunas);
    StringGrid->setRowCount(31);
    montaTitulos(StringGrid,
                 {{"Cnpj/Cpf", 110},         {"Inscrição", 80},      {"Razão Social / Nome", 240}, {"Fantasia", 190},
                  {"Contato", 180},          {"Tp.Icm", 50},         {"Email", 200},               {"Endereço", 200},
                  {"Número", 50},            {"Complemento", 120},   {"Bairro", 180},              {"Cidade", 160},
                  {"Estado", 50},            {"C.E.P.", 60},         {"Cód.UF", 50},               {"Cód.Mun", 60},
                  {"Telefones", 180},        {"Observações", 200},   {"Pr1", 30},                  {"Pr2", 30},
                  {"Pr3", 30},               {"Pr4", 30},            {"Pr5", 30},                  {"Crédito Efetivo", 140},
                  {"Débito Efetivo", 140},   {"Crédito Aquisição", 140}, {"Débito Aquisição", 140},
                  {"Código da Despesa", 140}, {"Tp.Id", 40},         {"Dt.Cad", 60},               {"Dt.Alt", 60},
                  {"CRT", 30},               {"DDD", 30},            {"Celuar", 65},               {"Cli/Func", 5},
                  {"Limite", 56},            {"Consumido", 56},      {"Conv1", 40},                {"Conv2", 40},
                  {"Conv3", 40},             {"tipcli", 40}});
}

void TfrmFornecCli::preencheTabelaNoGrid(const QString &sql, const Binds &binds)
{
    preencheGrade(sql, binds, true);
}

void TfrmFornecCli::listaUltimos(const QString &sql)
{
    preencheGrade(sql, {}, false);
}

void TfrmFornecCli::preencheGrade(const QString &sql, const Binds &binds, bool avisaVazio)
{
    QList<QStringList> linhas;
    if (!dados().Conecta())
        return;
    if (!passoBanco(this, semConexao(QStringLiteral("Busca SQL Next, FornecCli")),
                    [&] { linhas = FornecCliSql(dados().FDConnection1).linhas(sql, binds); }))
        return;
    limpaCampos();
    if (linhas.isEmpty() && avisaVazio)
        Mensagem(QStringLiteral("Não foram encontrados registros para esta pesquisa."), QStringLiteral("Busca Avança"));
    m_preenchendo = true;
    // Rows past the last one are emptied, so a partner just deleted does not linger below the list.
    for (int row = 1; row < StringGrid->RowCount(); ++row)
        StringGrid->setRows(row, row <= linhas.size() ? linhas[row - 1] : QStringList());
    m_preenchendo = false;
}

void TfrmFornecCli::FormShow()
{
    Repouso();
    emRepouso();
    inicializaGrid();
    btnVales->setEnabled(true);
    listaUltimos(SqlUltimos30);
    Public_Chave = 1;
    if (!dados().AcessoPerfil(objectName(), windowTitle()))
    {
        close();
        return;
    }
    Transfere();
}

void TfrmFornecCli::showEvent(QShowEvent *event)
{
    TCrudPadraoGrid::showEvent(event);
    FormShow();
}

void TfrmFornecCli::StringGridClick()
{
    if (pBotao != janelas::Estado::Repouso && pBotao != janelas::Estado::Nenhum)
        return;
    Public_Chave = StringGrid->Row();
    Transfere();
}

void TfrmFornecCli::Transfere()
{
    const int row = Public_Chave < 1 ? 1 : Public_Chave;
    if (row >= StringGrid->RowCount())
        return;
    mostraRegistro(StringGrid->Rows(row), true);
}

void TfrmFornecCli::mostraRegistro(const QStringList &l, bool ajustaTipoCliente)
{
    const auto v = [&l](int c) { return c < l.size() ? l[c] : QString(); };
    const int tipo = qMin(numeroDe(v(28)), 1);
    cmbCnpjCpf->setCurrentIndex(tipo);
    const int icms = numeroDe(v(5));
    ComboBox1->setCurrentIndex(icms == 9 ? 2 : (icms <= 2 ? icms : -1));
    edtCnpjCpf->setInputMask(QString());
    edtCnpjCpf->setMaxLength(tipo == 1 ? 14 : 18);
    edtCnpjCpf->setText(v(0));
    edtInscricao->setText(v(1));
    edtRazaoSocial->setText(v(2));
    edtFantasia->setText(v(3));
    edtContato->setText(v(4));
    edtEmail->setText(v(6));
    edtEndereco->setText(v(7));
    edtNumero->setText(v(8));
    edtComplemento->setText(v(9));
    edtBairro->setText(v(10));
    edtCidade->setText(v(11));
    edtEstado->setText(v(12));
    if (ajustaTipoCliente)
        cmbUF->setCurrentIndex(Ufs.indexOf(v(12)));
    edtNomeEstado->setText(nomeDoEstado(v(12)));
    edtCep->setText(v(13));
    edtCodigoUF->setText(v(14));
    edtCodMun->setText(v(15));
    edtTelefones->setText(v(16));
    edtObservacoes->setText(v(17));
    int c = 18;
    for (QLineEdit *e : {edtPrazo1, edtPrazo2, edtPrazo3, edtPrazo4, edtPrazo5, edtCredEfet, edtDebEfet, edtCredAqui,
                         edtDebAqui})
        e->setText(v(c++));
    edtDespesa->setText(v(27));
    cmb_Regime->setCurrentIndex(v(31).isEmpty() ? -1 : numeroDe(v(31)));
    edtDDD->setText(v(32));
    edtCelular->setText(v(33));
    Rd_CliFunc->setItemIndex(numeroDe(v(34)));
    const Money limite = dinheiro(v(35));
    const Money consumido = dinheiro(v(36));
    edtLimite->setText(br::formatFloat(FormatoValorFornecCli, limite));
    edtConsumido->setText(br::formatFloat(FormatoValorFornecCli, consumido));
    edtSaldo->setText(br::formatFloat(FormatoValorFornecCli, limite - consumido));
    edtConv1->setText(v(37));
    edtConv2->setText(v(38));
    edtConv3->setText(v(39));
    for (QLineEdit *e : {edtNomeConv1, edtNomeConv2, edtNomeConv3})
        e->clear();
    int n = numeroDe(v(40));
    if (ajustaTipoCliente)
    {
        if (n == 0 && tipo == 0)
            n = 1;
        else if (n == 1 && tipo == 1)
            n = 0;
    }
    cbbTipCli->setCurrentIndex(n < TiposCliente.size() ? n : -1);
    btnVales->setVisible(Rd_CliFunc->ItemIndex() == 1);
}

void TfrmFornecCli::btnConsultaClick()
{
    const QString lembrado = digitosDe(edtCnpjCpf->text());
    const auto f = consulta::abre<TfrmConsFornec>(this);
    edtCnpjCpf->setInputMask(QString());
    edtCnpjCpf->setText(f ? f->cnpjCpf : QString());
    const QString numero = digitosDe(edtCnpjCpf->text());
    if (numero.toULongLong() == 0)
    {
        edtCnpjCpf->setText(lembrado);
        return;
    }
    QStringList linha;
    if (!dados().Conecta() || !passoBanco(this, semConexao(QStringLiteral("Consulta, FornecCli")),
                                          [&] { linha = FornecCliSql(dados().FDConnection1).registro(numero); }))
        return;
    if (linha.isEmpty())
    {
        edtCnpjCpf->setText(lembrado);
        return;
    }
    mostraRegistro(linha, false);
}

QList<QWidget *> TfrmFornecCli::camposEntrada() const
{
    return {Rd_CliFunc,  edtLimite,   edtDespesa,    edtRazaoSocial, edtFantasia,   edtContato,   edtEmail,
            edtEndereco, edtNumero,   edtComplemento, ComboBox1,     edtBairro,     edtCidade,    edtCep,
            edtTelefones, edtObservacoes, edtPrazo1, edtPrazo2,     edtPrazo3,     edtPrazo4,    edtPrazo5,
            edtCredAqui, edtDebAqui,  edtCredEfet,   edtDebEfet,     btnDespesas,   btnMunicipios, btnBuscCEP,
            cmb_Regime,  edtDDD,      edtCelular,    edtConv1,       edtConv2,      edtConv3,     cbbTipCli};
}

void TfrmFornecCli::Habilita()
{
    for (QWidget *w : camposEntrada())
        w->setEnabled(true);
    StringGrid->setEnabled(false);
    edtInscricao->setEnabled(true);
    cmbUF->setEnabled(true);
    if (pBotao == janelas::Estado::Inclui)
    {
        for (QWidget *w : std::initializer_list<QWidget *>{edtCnpjCpf, cmbCnpjCpf, btnBuscaCNPJ})
            w->setEnabled(true);
        cmbCnpjCpf->setFocus();
    }
    else
    {
        edtCnpjCpf->setEnabled(false);
        cmbCnpjCpf->setEnabled(false);
        edtRazaoSocial->setFocus();
    }
}

void TfrmFornecCli::Desabilita()
{
    for (QWidget *w : camposEntrada())
        w->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{cmbCnpjCpf, edtCnpjCpf, edtInscricao, edtEstado, edtCodigoUF, cmbUF})
        w->setEnabled(false);
    StringGrid->setEnabled(true);
}

void TfrmFornecCli::emRepouso()
{
    Repouso();
    btnConsulta->setEnabled(true);
}

void TfrmFornecCli::limpaCampos()
{
    Rd_CliFunc->setItemIndex(0);
    for (QLineEdit *e :
         {edtLimite,   edtCnpjCpf,  edtInscricao, edtRazaoSocial, edtFantasia,  edtContato,   edtEmail,  edtEndereco,
          edtNumero,   edtComplemento, edtBairro, edtCidade,      edtCep,       edtTelefones, edtObservacoes, edtCodMun,
          edtCodigoUF,
          edtPrazo1,   edtPrazo2,   edtPrazo3,    edtPrazo4,      edtPrazo5,    edtCredEfet,  edtDebEfet, edtCredAqui,
          edtDebAqui,  edtDespesa,  edtDDD,       edtCelular,     edtConv1,     edtConv2,     edtConv3,  edtNomeConv1,
          edtNomeConv2, edtNomeConv3})
        e->clear();
    ComboBox1->setCurrentIndex(-1);
    cmbUF->setCurrentIndex(Ufs.indexOf(u"RJ"_qs));
    cmbUFChange(); // the state's name and IBGE code follow, not the ones of the record shown before
    cbbTipCli->setCurrentIndex(-1);
    btnVales->setEnabled(pBotao == janelas::Estado::Repouso || pBotao == janelas::Estado::Nenhum);
}

void TfrmFornecCli::btnNovoClick()
{
    TCrudPadraoGrid::btnNovoClick();
    limpaCampos();
    btnConsulta->setEnabled(false);
    cmbCnpjCpf->setCurrentIndex(0);
    mascaracnpjcpf();
    ComboBox1->setCurrentIndex(0);
    Habilita();
}

void TfrmFornecCli::btnEditarClick()
{
    if (edtCnpjCpf->text().trimmed().size() <= 10)
    {
        ui::showMessage(SelecioneRegistro);
        return;
    }
    MudaEstado(janelas::Estado::Altera);
    ResultadoLog lido;
    if (!dados().Conecta() ||
        !passoBanco(this, {.local = QStringLiteral("Atualizar, FornecCli"), .depois = [this] { emRepouso(); }},
                    [&]
                    {
                        dados().TransfCampos(QStringLiteral("FornecClientes"));
                        lido = dados().TransfDados(SqlRegistro, digitos(), 1, {{QStringLiteral("chave"), digitos()}});
                    }))
        return;
    if (!lido)
    {
        Mensagem(RegistroNaoEncontrado, TituloFornecCli);
        emRepouso();
        return;
    }
    Habilita();
}

QString TfrmFornecCli::digitos() const
{
    return TFuncGerais::LimpaCnpjCpf(edtCnpjCpf->text()).trimmed();
}

std::optional<bool> TfrmFornecCli::numeroJaCadastrado(const QString &chave)
{
    bool cadastrado = false;
    if (!dados().Conecta() || !FornecCliSql(dados().FDConnection1).leNumeroCadastrado(chave, cadastrado))
    {
        ui::showMessage(SemConexaoDuplicidade);
        return std::nullopt;
    }
    return cadastrado;
}

void TfrmFornecCli::buscaConvenio(const QString &chave)
{
    // The id is bound as a number; anything else is no agreement.
    bool numero = false;
    const int id = chave.trimmed().toInt(&numero);
    std::optional<QString> nome;
    if (!dados().Conecta() || (numero && !FornecCliSql(dados().FDConnection1).leConvenio(id, nome)))
    {
        ui::showMessage(SemConexaoDuplicidade);
        return;
    }
    if (!nome)
    {
        ui::showMessage(QStringLiteral("Convênio Não Cadastrado"));
        campoConvenio(nConvenio)->clear();
        nomeConvenio(nConvenio)->clear();
        return;
    }
    nomeConvenio(nConvenio)->setText(*nome);
}

bool TfrmFornecCli::validacoes()
{
    const bool inclusao = pBotao == janelas::Estado::Inclui;
    QString pendente;
    if (inclusao)
    {
        const std::optional<bool> cadastrado = numeroJaCadastrado(TFuncGerais::completaZerosEsquerda(digitos(), 14));
        // A duplicate check that could not run saves nothing.
        if (!cadastrado)
            return false;
        if (*cadastrado)
        {
            pendente = JaCadastrado;
            ui::showMessage(JaCadastrado);
            edtCnpjCpf->clear();
        }
    }
    if (edtRazaoSocial->text().trimmed().isEmpty())
        pendente = QStringLiteral("Razão Social / Nome do Usuário");
    if (digitosDe(edtCnpjCpf->text()).size() < 11)
        pendente = QStringLiteral("CNPJ / CPF Deve Ser Informado");
    edtNumero->setText(edtNumero->text().left(5));
    edtTelefones->setText(edtTelefones->text().left(25));
    if (ComboBox1->currentIndex() == 0)
    {
        const QString ie = digitosDe(edtInscricao->text());
        if (ie.size() < 7)
            pendente = QStringLiteral("Para Contribuintes de ICMS Inscrição é necessária");
        edtEstado->setText(edtEstado->text().toUpper());
        if (edtEstado->text().isEmpty())
            pendente = QStringLiteral("Informe a Sigla do Estado");
        else
        {
            const auto r = TFuncGerais::calculaDvInscricao(ie, edtEstado->text(), false);
            if (!r)
                pendente = QStringLiteral("Inscrição Estadual Inválida");
            else
                edtInscricao->setText(*r);
        }
    }
    if (const QString falta = faltaParaNFe(); !falta.isEmpty())
        pendente = falta;
    if (digitosDe(edtDespesa->text()).size() < 6)
        pendente = QStringLiteral("Informe o Centro de Custo") + u'\n' + OndeDespesas;
    if (digitosDe(edtCodMun->text()).size() < 5)
        pendente = QStringLiteral("Informe o Código do Município") + u'\n' + OndeMunicipio;
    if (edtEstado->text().trimmed().isEmpty())
        pendente = QStringLiteral("Informe o Estado");
    if (inclusao)
    {
        const bool cpf = cmbCnpjCpf->currentIndex() == 1;
        if (cpf ? !TFuncGerais::isCPF(digitosDe(edtCnpjCpf->text())) : !TFuncGerais::isCNPJ(digitos()))
            pendente = cpf ? QStringLiteral("CPF Inválido") : QStringLiteral("CNPJ Inválido");
        if (pendente.isEmpty())
        {
            bool existe = false;
            // Nothing is saved when the check could not run.
            if (!passoBanco(this, janelas::semLeitura(),
                            [&] { existe = FornecCliSql(dados().FDConnection1).numeroCadastrado(digitos()); }))
                return false;
            if (existe)
                pendente = QStringLiteral("Cnpj / Cpj já Cadastrado");
        }
    }
    if (!pendente.isEmpty())
    {
        Mensagem(pendente, TituloValidacaoFornecCli);
        return false;
    }
    return true;
}

QString TfrmFornecCli::faltaParaNFe() const
{
    const QString codigoUF = edtCodigoUF->text().trimmed();
    // the state code always agrees with the state, whoever the partner is
    if (!codigoUF.isEmpty() && codigoUF != codigoIbgeDoEstado(edtEstado->text()))
        return QStringLiteral("O Cód.Estado IBGE não corresponde à UF") + u'\n' + OndeMunicipio;
    // an employee buys on credit and gets no NF-e; every other partner may be an NF-e's recipient
    if (Rd_CliFunc->ItemIndex() == 1)
        return {};
    QString falta;
    if (edtNumero->text().trimmed().isEmpty())
        falta = QStringLiteral("Informe o Número do Endereço");
    if (digitosDe(edtCep->text()).size() != 8)
        falta = QStringLiteral("Informe o CEP");
    if (edtCidade->text().trimmed().isEmpty())
        falta = QStringLiteral("Informe a Cidade");
    if (codigoUF.size() != 2)
        falta = QStringLiteral("Informe o Cód.Estado IBGE") + u'\n' + OndeMunicipio;
    return falta;
}

Binds TfrmFornecCli::valores(bool inclusao) const
{
    const auto texto = [](const QLineEdit *e, int corte = -1)
    { return corte < 0 ? e->text().trimmed() : e->text().trimmed().left(corte); };
    const int corte45 = inclusao ? 45 : -1, corte30 = inclusao ? 30 : -1, corte35 = inclusao ? 35 : -1;
    const auto conv = [](const QLineEdit *e) { return numeroDe(e->text()); };
    const QDate hoje = relogio::hoje();
    return {
        {u"id_cnpj"_qs, digitos()},
        {u"inscricao"_qs, digitosDe(edtInscricao->text())},
        {u"razaosocial"_qs, texto(edtRazaoSocial, corte45)},
        {u"fantasia"_qs, texto(edtFantasia, corte45)},
        {u"contato"_qs, texto(edtContato, corte45)},
        {u"tip_icms"_qs, QString::number(qMax(ComboBox1->currentIndex(), 0))},
        {u"email"_qs, texto(edtEmail)},
        {u"endereco"_qs, texto(edtEndereco, corte45)},
        {u"numero"_qs, edtNumero->text()},
        {u"complemento"_qs, texto(edtComplemento, corte30)},
        {u"bairro"_qs, texto(edtBairro, corte35)},
        {u"cidade"_qs, texto(edtCidade, corte35)},
        {u"estado"_qs, edtEstado->text()},
        {u"cep"_qs, edtCep->text()},
        {u"cod_uf"_qs, edtCodigoUF->text()},
        {u"cod_mun"_qs, edtCodMun->text()},
        {u"fones"_qs, texto(edtTelefones, corte35)},
        {u"observacoes"_qs, texto(edtObservacoes)},
        {u"pr1"_qs, edtPrazo1->text()},
        {u"pr2"_qs, edtPrazo2->text()},
        {u"pr3"_qs, edtPrazo3->text()},
        {u"pr4"_qs, edtPrazo4->text()},
        {u"pr5"_qs, edtPrazo5->text()},
        {u"cc_cr_efe"_qs, texto(edtCredEfet)},
        {u"cc_db_efe"_qs, texto(edtDebEfet)},
        {u"cc_cr_aqui"_qs, texto(edtCredAqui)},
        {u"cc_db_aqui"_qs, texto(edtDebAqui)},
        {u"cd_despesa"_qs, texto(edtDespesa)},
        {u"tipo_id"_qs, QString::number(qMax(cmbCnpjCpf->currentIndex(), 0))},
        {u"data_cad"_qs, hoje},
        {u"data_alt"_qs, hoje},
        {u"crt"_qs, cmb_Regime->currentIndex() < 0 ? QVariant() : QVariant(cmb_Regime->currentIndex())},
        {u"ddd"_qs, edtDDD->text()},
        {u"celular"_qs, edtCelular->text()},
        {u"clifunc"_qs, qMax(Rd_CliFunc->ItemIndex(), 0)},
        {u"limite"_qs, QVariant::fromValue(dinheiro(edtLimite->text()))},
        {u"consumido"_qs, QVariant::fromValue(inclusao ? Money() : dinheiro(edtConsumido->text()))},
        {u"conv1"_qs, conv(edtConv1)},
        {u"conv2"_qs, conv(edtConv2)},
        {u"conv3"_qs, conv(edtConv3)},
        {u"tipcli"_qs, cbbTipCli->currentIndex()},
    };
}

void TfrmFornecCli::btnSalvarClick()
{
    edtRazaoSocial->setText(maiusculasAz(edtRazaoSocial->text()));
    if (!validacoes())
        return;
    if (!dados().Conecta())
        return;
    const QString chave = digitos();
    if (pBotao == janelas::Estado::Inclui)
    {
        // the log names the key, not the database's text
        const Falha falha{.local = {},
                          .texto = QStringLiteral("Erro de INSERT na Gravação"),
                          .titulo = TituloFornecCli,
                          .depois = [this, chave]
                          { registraFalhaFornecCli(dados(), QStringLiteral("Inseri, FornecCli"), "Deletar", chave); },
                          .tituloDetalhe = QStringLiteral("Gravação"),
                          .registra = false,
                          .desconecta = false};
        if (!passoBanco(this, falha, [&] { FornecCliSql(dados().FDConnection1).insere(valores(true)); }))
            return;
        Mensagem(QStringLiteral("Registro gravado com sucesso."), TituloFornecCli);
        fimGravacao();
        return;
    }
    if (pBotao != janelas::Estado::Altera)
        return;
    bool existe = false;
    if (!passoBanco(this, janelas::semLeitura([this] { emRepouso(); }),
                    [&] { existe = FornecCliSql(dados().FDConnection1).existe(chave); }))
        return;
    if (!existe)
    {
        Mensagem(NaoEncontrei, TituloFornecCli);
        fimGravacao();
        return;
    }
    const Falha falhaAlteracao{
        .local = {},
        .texto = QStringLiteral("Erro de UPDATE na Gravação"),
        .titulo = TituloFornecCli,
        .depois = [this, chave]
        { registraFalhaFornecCli(dados(), QStringLiteral("Atualizar, FornecCli"), "UpDate", chave); },
        .registra = false,
        .desconecta = false};
    const bool alterou =
        passoBanco(this, falhaAlteracao,
                   [&]
                   {
                       // The update and its change-log rows are kept together or not at all.
                       db::DbTransaction tx(dados().FDConnection1);
                       FornecCliSql(dados().FDConnection1).altera(valores(false), chave);
                       dados().logAlt.complemento = QStringLiteral(" Cnpj/Cpf: ") + edtCnpjCpf->text() +
                                                    QStringLiteral("  Razão: ") + edtRazaoSocial->text();
                       dados().TransfDados(SqlRegistro, chave, 2, {{QStringLiteral("chave"), chave}});
                       tx.commit();
                   });
    if (!alterou)
        return;
    Mensagem(QStringLiteral("Registro Gravado com Sucesso"), TituloFornecCli);
    fimGravacao();
}

void TfrmFornecCli::fimGravacao()
{
    fechaConsultaCompartilhada(dados());
    listaUltimos(SqlUltimos20);
    emRepouso();
    Transfere();
}

void TfrmFornecCli::btnDeletarClick()
{
    if (edtCnpjCpf->text().trimmed().size() <= 10)
    {
        ui::showMessage(SelecioneRegistro);
        return;
    }
    MudaEstado(janelas::Estado::Exclui);
    btnConsulta->setEnabled(false);
    const QString nome = edtRazaoSocial->text().trimmed();
    const QString mostrado = edtCnpjCpf->text();
    if (Confirma(QStringLiteral("Deseja Excluir ") + nome + QStringLiteral(" ?")))
    {
        const QString chave = digitos();
        // a row that cannot be read is not found
        bool existe = false;
        if (dados().Conecta())
            FornecCliSql(dados().FDConnection1).leExiste(chave, existe);
        if (!existe)
            Mensagem(NaoEncontrei, TituloExclusaoFornecCli);
        else
        {
            const Falha falhaExclusao = janelas::semLeitura(
                [this, chave]
                { registraFalhaFornecCli(dados(), QStringLiteral("Excluir, FornecCli"), "Deletar", chave); });
            const bool excluiu = passoBanco(
                this, falhaExclusao,
                [&]
                {
                    // The deletion and its change-log row are kept together or not at all.
                    db::DbTransaction tx(dados().FDConnection1);
                    FornecCliSql(dados().FDConnection1).exclui(chave);
                    dados().logAlt.tabela = QStringLiteral("FornecClientes");
                    dados().logAlt.complemento.clear();
                    if (!dados().TransfDados(
                            QStringLiteral(" Cnpj/Cpf: ") + mostrado + QStringLiteral("  Razão: ") + nome, mostrado, 3))
                        throw db::DbError(QString(), QStringLiteral("Erro Gravação Log Alterações"));
                    tx.commit();
                });
            if (!excluiu)
                return;
            listaUltimos(SqlUltimos20);
            Mensagem(QStringLiteral("Registro excluído com sucesso"), TituloExclusaoFornecCli);
        }
        fechaConsultaCompartilhada(dados());
    }
    emRepouso();
    Transfere();
}

void TfrmFornecCli::btnDesfazClick()
{
    emRepouso();
    Transfere();
}

void TfrmFornecCli::mascaracnpjcpf()
{
    const QString atual = edtCnpjCpf->text();
    if (cmbCnpjCpf->currentIndex() == 1)
    {
        edtCnpjCpf->setInputMask(QStringLiteral("000.000.000-00;_"));
        ComboBox1->setCurrentIndex(2);
        cbbTipCli->setCurrentIndex(0);
    }
    else
    {
        edtCnpjCpf->setInputMask(QStringLiteral(">NN.NNN.NNN/NNNN-00;_"));
        ComboBox1->setCurrentIndex(0);
        cbbTipCli->setCurrentIndex(1);
    }
    edtCnpjCpf->setText(TFuncGerais::LimpaCnpjCpf(atual));
}

void TfrmFornecCli::edtCnpjCpfKeyPress()
{
    const bool cpf = cmbCnpjCpf->currentIndex() == 1;
    const QString valor =
        cpf ? TFuncGerais::completaZerosEsquerda(digitosDe(edtCnpjCpf->text()), 14) : digitos();
    if (valor.isEmpty())
        return;
    const auto invalido = [this](const QString &texto, const QString &titulo)
    {
        Mensagem(texto, titulo);
        edtCnpjCpf->clear();
        edtCnpjCpf->setFocus();
    };
    if (cpf && !TFuncGerais::isCPF(valor))
        invalido(QStringLiteral("CPF Inválido"), QStringLiteral("Validação CPF"));
    if (!cpf)
    {
        if (!TFuncGerais::CnpjNovoRegex(valor))
            invalido(QStringLiteral("CNPJ Inválido"), QStringLiteral("Validação CNPJ"));
        if (!TFuncGerais::ValidarCnpjNovo(valor) &&
            !ui::askYesNo(QStringLiteral("Confirma ainda assim ?"), QStringLiteral("CNPJ Inválido"), this))
        {
            edtCnpjCpf->clear();
            edtCnpjCpf->setFocus();
        }
    }
    if (const std::optional<bool> cadastrado = numeroJaCadastrado(valor.trimmed()); !cadastrado || *cadastrado)
    {
        ui::showMessage(JaCadastrado);
        edtCnpjCpf->clear();
    }
}

void TfrmFornecCli::edtInscricaoKeyPress()
{
    const QString ie = digitosDe(edtInscricao->text());
    if (cmbUF->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Informe a Sigla do Estado"), QStringLiteral("Validação Inscrição Estadual"));
        cmbUF->setFocus();
        return;
    }
    const auto r = TFuncGerais::calculaDvInscricao(ie, cmbUF->currentText(), false);
    if (r)
        edtInscricao->setText(*r);
    else if (ie.toULongLong() == 0)
        edtInscricao->setText(QStringLiteral("ERR"));
    else if (Confirma(QStringLiteral("Não Validamos a Inscrição, Deseja Informar IE novamente ?")))
        edtInscricao->setFocus();
    else
        edtInscricao->setText(QStringLiteral("ERR"));
}

void TfrmFornecCli::cmbUFChange()
{
    edtEstado->setText(cmbUF->currentText());
    edtNomeEstado->setText(nomeDoEstado(cmbUF->currentText()));
    ajustaCodigoUF();
}

void TfrmFornecCli::ajustaCodigoUF()
{
    const QString codigo = codigoIbgeDoEstado(edtEstado->text());
    if (codigo == edtCodigoUF->text())
        return;
    edtCodigoUF->setText(codigo);
    // a municipality code of another state means nothing in this one
    edtCodMun->clear();
}

void TfrmFornecCli::btnMunicipiosClick()
{
    if (edtEstado->text().size() < 2)
    {
        Mensagem(QStringLiteral("Informe a Sigla do Estado"), QStringLiteral("Pesquisa IBGE"));
        return;
    }
    edtEstado->setText(edtEstado->text().toUpper());
    const auto mun = consulta::abre<TfrmConsMun>(this, [this](TfrmConsMun &j) { j.edtUF->setText(edtEstado->text()); });
    if (!mun)
        return;
    if (pBotao == janelas::Estado::Inclui || pBotao == janelas::Estado::Altera)
    {
        edtCodMun->setText(mun->codigo.mid(2, 5));
        edtCidade->setText(mun->descricao);
        edtCodigoUF->setText(mun->codigo.left(2));
    }
    edtTelefones->setFocus();
}

QLineEdit *TfrmFornecCli::campoConvenio(int convenio) const
{
    return convenio == 1 ? edtConv1 : convenio == 2 ? edtConv2 : edtConv3;
}

QLineEdit *TfrmFornecCli::nomeConvenio(int convenio) const
{
    return convenio == 1 ? edtNomeConv1 : convenio == 2 ? edtNomeConv2 : edtNomeConv3;
}

bool TfrmFornecCli::emRepousoAgora() const
{
    return pBotao == janelas::Estado::Repouso || pBotao == janelas::Estado::Nenhum;
}

QDialog *TfrmFornecCli::janelaPorNome(const QString &classe)
{
    const auto registrada = forms::findClass(classe);
    QWidget *janela = registrada ? registrada->create(this) : nullptr;
    if (auto *dialogo = qobject_cast<QDialog *>(janela))
        return dialogo;
    delete janela;
    ui::showMessage(QStringLiteral("Classe / Form não Registrado !"));
    return nullptr;
}

void TfrmFornecCli::btnBuscaAvancadaClick()
{
    // owned by this window, so it goes with it and a later opening never finds a freed one
    if (!m_buscaAvancada)
        m_buscaAvancada = janelaPorNome(QStringLiteral("TfrmBuscaAvancada"));
    if (m_buscaAvancada)
    {
        janelas::comTabela(QStringLiteral("FornecClientes"))(m_buscaAvancada);
        m_buscaAvancada->show();
    }
}

void TfrmFornecCli::edtConvKeyPress(int convenio)
{
    nConvenio = convenio;
    if (!campoConvenio(convenio)->text().isEmpty())
        buscaConvenio(campoConvenio(convenio)->text());
}

void TfrmFornecCli::edtConvKeyUp(int convenio)
{
    nConvenio = convenio;
    btnConvenioClick();
}

void TfrmFornecCli::btnConvenioClick()
{
    const auto convenio = consulta::abrePorNome<consulta::Codigo>(QStringLiteral("TfrmConveniosCons"), this);
    if (!convenio.linha)
        return;
    QLineEdit *campoFornecCli = campoConvenio(nConvenio);
    campoFornecCli->setText(convenio.linha->codigo);
    nomeConvenio(nConvenio)->setText(convenio.linha->descricao);
    if (campoFornecCli->isEnabled())
        campoFornecCli->setFocus();
}

void TfrmFornecCli::btnDespesasClick()
{
    const auto desp = consulta::abre<TfrmConsDesp>(this);
    if (!desp)
        return;
    edtDespesa->setText(desp->categoria);
    edtNomeDespesa->setText(desp->descricao);
    edtCredEfet->setText(desp->efetCredito);
    edtDebEfet->setText(desp->efetDebito);
    edtCredAqui->setText(desp->provCredito);
    edtDebAqui->setText(desp->provDebito);
    edtDespesa->setFocus();
}

void TfrmFornecCli::btnValesClick()
{
    const fornecedores::CompradorVales comprador{edtRazaoSocial->text(),
                                                 digitosDe(edtCnpjCpf->text()),
                                                 dinheiro(edtLimite->text()),
                                                 dinheiro(edtSaldo->text()),
                                                 dinheiro(edtConsumido->text()),
                                                 edtLimite->text(),
                                                 edtSaldo->text()};
    const auto divida = consulta::abrePorNome<fornecedores::DividaComprador>(
        QStringLiteral("TfrmConsVale"), this,
        [&comprador](QWidget *w)
        {
            if (auto *vales = janelas::como<fornecedores::IValesComprador>(w))
                vales->defineComprador(comprador);
        });
    if (!divida.linha)
        return;
    edtSaldo->setText(br::formatFloat(FormatoValorFornecCli, divida.linha->saldo));
    edtConsumido->setText(br::formatFloat(FormatoValorFornecCli, divida.linha->consumo));
}

void TfrmFornecCli::btnBuscaCNPJClick()
{
    if (emRepousoAgora())
        mascaracnpjcpf();
    const auto e = consulta::abre<TfrmBuscaCNPJ>(this,
                                                 [this](TfrmBuscaCNPJ &busca)
                                                 {
                                                     busca.EditCNPJ->setText(edtCnpjCpf->text());
                                                     busca.origem = QStringLiteral("form");
                                                 });
    if (e && !emRepousoAgora())
    {
        edtCnpjCpf->setText(e->cnpj);
        edtRazaoSocial->setText(e->razaoSocial);
        edtFantasia->setText(e->fantasia);
        edtEmail->setText(e->email);
        edtEndereco->setText(e->endereco);
        edtNumero->setText(e->numero);
        edtComplemento->setText(e->complemento);
        edtBairro->setText(e->bairro);
        edtCidade->setText(e->cidade);
        edtEstado->setText(e->uf.toUpper());
        cmbUF->setCurrentIndex(Ufs.indexOf(edtEstado->text()));
        ajustaCodigoUF();
        edtCep->setText(QString(e->cep).remove(u'-'));
        edtTelefones->setText(e->telefone);
    }
    if (edtInscricao->isEnabled())
        edtInscricao->setFocus();
    edtNomeEstado->setText(nomeDoEstado(edtEstado->text()));
}

void TfrmFornecCli::btnBuscCEPClick()
{
    const auto e =
        consulta::abre<TfrmBuscaCEP>(this, [this](TfrmBuscaCEP &busca) { busca.pedeDoCadastro(edtCep->text()); });
    if (!e)
        return;
    edtCep->setText(e->cep);
    if (!e->cidade.trimmed().isEmpty() && Confirma(QStringLiteral("Importa Dados CEP ?")))
    {
        e->preenche(edtEndereco, edtBairro, edtCidade, edtEstado, edtCodMun, edtCodigoUF);
        edtNumero->setFocus();
    }
    edtNomeEstado->setText(nomeDoEstado(edtEstado->text()));
}

void TfrmFornecCli::FormClose()
{
    liberaConsultaCompartilhada(dados());
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmFornecCli::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}
