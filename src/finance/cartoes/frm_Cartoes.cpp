#include "finance/cartoes/frm_Cartoes.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/bancos/Movimentos.h"
#include "finance/cartoes/dados/CartoesSql.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Campos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString TituloValidaCartoes = QStringLiteral("Valida Cartões");
const QString TituloValidacaoCartoes = QStringLiteral("Validação Cartões");
const QString TituloExclusao = QStringLiteral("Exclusão Cartões");
const QString LocalSelectCartoes = QStringLiteral("Erro Select frm_Cartoes, Cartoes");
const QString LocalInsert = QStringLiteral("Erro Insert frm_Cartoes, Cartoes");
const QString LocalDelete = QStringLiteral("Erro Delete frm_Cartoes, Cartoes");

const QStringList RegrasCartoes = {
    QStringLiteral("1 - Respeita prazo em DIAS"),           QStringLiteral("2 - Prazo em dias na primeira SEGUNDA"),
    QStringLiteral("3 - Prazo em dias na primeira TERÇA"),  QStringLiteral("4 - Prazo em dias na primeira QUARTA"),
    QStringLiteral("5 - Prazo em dias na primeira QUINTA"), QStringLiteral("6 - Prazo em dias na primeira SEXTA"),
    QStringLiteral("7 - Dia especificado em Vencimento")};
const QStringList Tipos = {QStringLiteral("1 - Cartão"), QStringLiteral("2 - Tickets"), QStringLiteral("3 - Outros"),
                           QStringLiteral("4 - Dinheiro")};
const QStringList TiposCartao = {QStringLiteral("0 - Pix"),      QStringLiteral("1 - Débito"),
                                 QStringLiteral("2 - Crédito"),  QStringLiteral("3 - Tkt/Vale Ref"),
                                 QStringLiteral("4 - Dinheiro"), QStringLiteral("5 - Outros")};
const QString SemTipo = QStringLiteral("Sem tipo cadastrado");

// The entry whose number (before " - ") is the text; -1 when none.
int entradaDoNumero(const QComboBox *c, const QString &numero)
{
    const QString n = numero.section(QStringLiteral(" - "), 0, 0).trimmed();
    for (int i = 0; i < c->count() && !n.isEmpty(); ++i)
        if (c->itemText(i).section(QStringLiteral(" - "), 0, 0) == n)
            return i;
    return -1;
}

QString rotuloDe(const QStringList &lista, const QString &valor)
{
    for (const QString &e : lista)
        if (e.section(QStringLiteral(" - "), 0, 0) == valor.trimmed() && !valor.trimmed().isEmpty())
            return e;
    return {};
}
} // namespace

TfrmCartoes::TfrmCartoes(QWidget *parent, const janelas::Meios &m) : TCrudPadraoGrid(parent, m), m_faces(m)
{
    mostraSoNaPrimeira();
    m_conta = std::make_unique<extrato::ContaBancaria>(this, m_faces, LocalSelectCartoes);
    setupUi();
    FormCreate();
    m_conta->liga();
    OnKeyPress(edtTaxa, &TFormBase::SoNumerosDecimais);
    OnKeyPress(edtVencDias, &TFormBase::SoNumeros);
    extrato::ligaCategoria(
        this, edtReceita, [] {}, [this] { btnReceitas->click(); });
    connect(StringGrid, &QTableView::clicked, this, &TfrmCartoes::StringGridClick);
    connect(cmbLoja, &QComboBox::activated, this, &TfrmCartoes::cmbLojaChange);
    connect(btnConsulta, &QToolButton::clicked, this,
            [this]
            {
                if (pBotao == janelas::Estado::Inclui || pBotao == janelas::Estado::Altera)
                    m_conta->consulta();
            });
    connect(btnReceitas, &QToolButton::clicked, this,
            [this]
            {
                if (pBotao == janelas::Estado::Inclui || pBotao == janelas::Estado::Altera)
                    extrato::escolheCategoria(this, extrato::Plano::Receitas, edtReceita, edtRec);
            });
}

TfrmCartoes::~TfrmCartoes() = default;

void TfrmCartoes::setupUi()
{
    setObjectName(QStringLiteral("frmCartoes"));
    setWindowTitle(QStringLiteral("Cadastro de Cartões"));
    resize(1100, 680);
    edtId = registros::campo(this, 10);
    edtId->setReadOnly(true);
    edtDesc = registros::campo(this, "cartoes.desc_cart", 25);
    edtTaxa = registros::campo(this, 6);
    edtVencDias = registros::campo(this, 4);
    cbbDiaSemana = new QComboBox(this);
    cbbDiaSemana->addItems(RegrasCartoes);
    cmbLoja = new QComboBox(this);
    cmbLoja->setMinimumWidth(220);
    edtBanco = m_conta->edtBanco;
    edtAgencia = m_conta->edtAgencia;
    edtConta = m_conta->edtConta;
    edtBco = m_conta->edtNomeBanco;
    edtAge = m_conta->edtNomeAgencia;
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"), {}, this);
    cbbTipo = new QComboBox(this);
    cbbTipo->addItems(Tipos);
    cbbTipo->setPlaceholderText(SemTipo);
    edtOb = registros::campo(this, "cartoes.observacao", 50);
    edtReceita = new QLineEdit(this);
    edtReceita->setInputMask(QStringLiteral("99.99.99"));
    edtReceita->setFixedWidth(90);
    edtRec = registros::campo(this, 40);
    edtRec->setReadOnly(true);
    btnReceitas = janelas::botao(QStringLiteral("btnReceitas"), QStringLiteral("..."), {}, this);
    btnReceitas->setFixedWidth(32);
    edtCcCrPr = registros::campo(this, "cartoes.cc_credpr", 20);
    edtCcDePr = registros::campo(this, "cartoes.cc_debipr", 20);
    edtCcCrEf = registros::campo(this, "cartoes.cc_credef", 20);
    edtCcDeEf = registros::campo(this, "cartoes.cc_debief", 20);
    edtTEF = registros::campo(this, "cartoes.cartao", 20);
    cbbTipoCartao = new QComboBox(this);
    cbbTipoCartao->addItems(TiposCartao);
    cbbTipoCartao->setPlaceholderText(SemTipo);
    for (QLineEdit *e : {edtId, edtTaxa, edtVencDias})
        e->setFixedWidth(90);
    edtBanco->setFixedWidth(70);
    edtAgencia->setFixedWidth(80);
    edtConta->setFixedWidth(130);

    auto *g = new QGridLayout;
    int l = 0;
    const auto linha = [&](const char *a, QLayout *ca, const char *b, QLayout *cb)
    {
        g->addWidget(janelas::rotulo(QString::fromUtf8(a), this), l, 0);
        g->addLayout(ca, l, 1);
        if (b)
        {
            g->addWidget(janelas::rotulo(QString::fromUtf8(b), this), l, 2);
            g->addLayout(cb, l, 3);
        }
        ++l;
    };
    const auto caixa = [this](std::initializer_list<QWidget *> ws, bool estica = true)
    {
        auto *h = new QHBoxLayout;
        for (QWidget *w : ws)
            h->addWidget(w);
        if (estica)
            h->addStretch(1);
        return h;
    };
    linha("Id:", caixa({edtId}), "Lojas:", caixa({cmbLoja}));
    linha("Cartão:", caixa({edtDesc}, false),
          "Taxa:", caixa({edtTaxa, janelas::rotulo(QStringLiteral("Vencimento:"), this), edtVencDias}));
    linha("Dia da semana:", caixa({cbbDiaSemana}), "Tipo:", caixa({cbbTipo}));
    linha("Banco:", caixa({edtBanco, edtBco}, false), "Agência:", caixa({edtAgencia, edtAge}, false));
    linha("Conta:", caixa({edtConta, btnConsulta}), "Observação:", caixa({edtOb}, false));
    linha("Código da receita:", caixa({edtReceita, btnReceitas, edtRec}, false),
          "Conta Créd.provisão:", caixa({edtCcCrPr}, false));
    linha("Conta Déb. Provisão:", caixa({edtCcDePr}, false), "Conta Créd.Efetivação:", caixa({edtCcCrEf}, false));
    linha("Conta Déb.Efetivação:", caixa({edtCcDeEf}, false), "Relacionamento com Cartão TEF / Finalizadoras PDV",
          caixa({edtTEF}, false));
    linha("Tipo de Finalizadora de Pagamento", caixa({cbbTipoCartao}), nullptr, nullptr);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    layoutPrincipal()->insertLayout(1, g);
    // the day rule follows the type and the id comes from the database: neither is typed; the store stays chosen
    // across New
    defineCampos({{.widget = edtId, .automatico = true},
                  {.widget = edtDesc},
                  {.widget = edtTaxa},
                  {.widget = edtVencDias, .vazio = QStringLiteral("0")},
                  {.widget = cbbDiaSemana, .automatico = true, .indiceVazio = 0},
                  {.widget = cmbLoja, .limpa = false},
                  {.widget = edtBanco},
                  {.widget = edtAgencia},
                  {.widget = edtConta},
                  {.widget = btnConsulta},
                  {.widget = cbbTipo},
                  {.widget = edtOb},
                  {.widget = edtReceita},
                  {.widget = btnReceitas},
                  {.widget = edtCcCrPr},
                  {.widget = edtCcDePr},
                  {.widget = edtCcCrEf},
                  {.widget = edtCcDeEf},
                  {.widget = edtTEF},
                  {.widget = cbbTipoCartao}});
    lblTotal = new QLabel(this);
    layoutPrincipal()->addWidget(StringGrid, 1);
    layoutPrincipal()->addWidget(lblTotal);
    StringGrid->setColCount(18);
    StringGrid->setRowCount(2);
    janelas::montaTitulos(StringGrid, {{"Id", 40},
                                       {"Descrição", 180},
                                       {"Taxa", 60},
                                       {"Vencto.", 55},
                                       {"Dia da semana", 200},
                                       {"Banco", 50},
                                       {"Agência", 60},
                                       {"Conta", 100},
                                       {"Tipo", 90},
                                       {"Cód. receita", 80},
                                       {"CC crédito provisão", 130},
                                       {"CC débido provisão", 130},
                                       {"CC crédito efetivação", 140},
                                       {"CC débito efetivação", 140},
                                       {"Loja", 40},
                                       {"Receita", 180},
                                       {"Relação TEF", 130},
                                       {"Tipo Fin.", 160}});
}

void TfrmCartoes::FormShow()
{
    {
        const QSignalBlocker calado(cmbLoja);
        cmbLoja->clear();
        for (int i = 1; i < sessao().lojasRede.size(); ++i)
            cmbLoja->addItem(sessao().lojasRede[i].section(QStringLiteral(" |"), 0, 0).trimmed());
        cmbLoja->setCurrentIndex(-1);
    }
    Repouso();
    Limpa();
    preencheTabelaNoGrid();
    StringGridClick();
}

// The bank's and agency's names and the revenue's description are looked up, never enabled nor locked: emptied
// with the fields.
void TfrmCartoes::Limpa()
{
    TCrudPadraoGrid::Limpa();
    for (QLineEdit *e : {edtBco, edtAge, edtRec})
        e->clear();
}

void TfrmCartoes::Habilita()
{
    TCrudPadraoGrid::Habilita();
    StringGrid->setEnabled(false);
}

void TfrmCartoes::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
}

void TfrmCartoes::preencheTabelaNoGrid()
{
    int n = 0;
    janelas::passoBanco(
        this,
        {.local = LocalSelectCartoes, .texto = QStringLiteral("%1"), .titulo = QStringLiteral("Erro Lendo Tabela")},
        [&]
        {
            StringGrid->setRowCount(1);
            StringGrid->setRowCount(2);
            if (!janelas::conecta(this))
                return;
            for (QStringList c : finance::cartoes::CartoesSql(meios().banco.conexao()).lista())
            {
                c[8] = rotuloDe(Tipos, c[8]);
                const QString tf = rotuloDe(TiposCartao, c[17]);
                c[17] = tf.isEmpty() ? QStringLiteral("6 - ") + SemTipo : tf;
                StringGrid->setRowCount(qMax(2, n + 2));
                StringGrid->setRows(++n, c);
            }
        });
    lblTotal->setText(QStringLiteral("Total de cartões cadastrados: ") + QString::number(n));
}

void TfrmCartoes::StringGridClick()
{
    const int r = StringGrid->Row();
    if (r < 1 || StringGrid->Cells(0, r).trimmed().isEmpty())
        return;
    const auto cel = [this, r](int c) { return StringGrid->Cells(c, r); };
    const QString loja = cel(14).trimmed().rightJustified(2, u'0');
    for (int i = 0; i < cmbLoja->count(); ++i)
        if (cmbLoja->itemText(i).left(2) == loja)
        {
            const QSignalBlocker calado(cmbLoja);
            cmbLoja->setCurrentIndex(i);
            pLoja = loja;
            break;
        }
    edtId->setText(cel(0));
    edtDesc->setText(cel(1));
    edtTaxa->setText(cel(2));
    edtVencDias->setText(cel(3));
    edtReceita->setText(cel(9));
    edtRec->setText(cel(15));
    for (int i = 0; i < cbbDiaSemana->count(); ++i)
        if (cbbDiaSemana->itemText(i).toUpper().contains(cel(4).toUpper()))
        {
            cbbDiaSemana->setCurrentIndex(i);
            break;
        }
    edtBanco->setText(cel(5));
    edtAgencia->setText(cel(6));
    edtConta->setText(cel(7));
    cbbTipo->setCurrentIndex(entradaDoNumero(cbbTipo, cel(8)));
    edtTEF->setText(cel(16));
    const bool leu = janelas::passoBanco(
        this, {.local = QStringLiteral("Erro Select frm_Cartoes, Cartões")},
        [&]
        {
            janelas::conecta(this);
            edtOb->setText(finance::cartoes::CartoesSql(meios().banco.conexao()).observacao(cel(0).trimmed().toInt()));
        });
    if (!leu)
        return;
    edtCcCrPr->setText(cel(10));
    edtCcDePr->setText(cel(11));
    edtCcCrEf->setText(cel(12));
    edtCcDeEf->setText(cel(13));
    cbbTipoCartao->setCurrentIndex(entradaDoNumero(cbbTipoCartao, cel(17)));
}

void TfrmCartoes::cmbLojaChange()
{
    if (cmbLoja->currentIndex() < 0)
        return;
    pLoja = cmbLoja->currentText().left(2);
    if (meios().acessos.ChecaUsuLoja(pLoja))
    {
        edtDesc->setFocus();
        return;
    }
    Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QStringLiteral("Seleção de Loja"));
    {
        const QSignalBlocker calado(cmbLoja);
        cmbLoja->setCurrentIndex(-1);
    }
    pLoja.clear();
    if (cmbLoja->isVisible())
        cmbLoja->showPopup();
}

void TfrmCartoes::btnNovoClick()
{
    const int loja = cmbLoja->currentIndex();
    TCrudPadraoGrid::btnNovoClick();
    Limpa();
    edtTEF->setText(QStringLiteral(" "));
    cbbTipo->setCurrentIndex(0);
    {
        const QSignalBlocker calado(cmbLoja);
        cmbLoja->setCurrentIndex(loja);
    }
    Habilita();
    cmbLoja->setFocus();
    if (cmbLoja->isVisible())
        cmbLoja->showPopup();
}

void TfrmCartoes::btnEditarClick()
{
    TCrudPadraoGrid::btnEditarClick();
    if (edtId->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um item na tabela."), TituloValidacaoCartoes);
        Repouso();
        return;
    }
    MudaEstado(janelas::Estado::Altera);
    Habilita();
    edtDesc->setFocus();
}

void TfrmCartoes::btnDesfazClick()
{
    TCrudPadraoGrid::btnDesfazClick();
    Repouso();
    Limpa();
    StringGridClick();
}

bool TfrmCartoes::validaCampos()
{
    const auto falha = [this](const QString &texto)
    {
        Mensagem(texto, TituloValidaCartoes);
        return false;
    };
    if (edtDesc->text().trimmed().isEmpty())
        return falha(QStringLiteral("Preencha a descrição do cartão."));
    if (edtTaxa->text().trimmed().isEmpty())
        edtTaxa->setText(QStringLiteral("0"));
    if (cbbDiaSemana->currentIndex() < 0)
    {
        cbbDiaSemana->setCurrentIndex(0);
        return falha(QStringLiteral("Informe o dia da semana do cartão."));
    }
    if (edtBanco->text().trimmed().isEmpty())
        return falha(QStringLiteral("Informe o Banco do cartão."));
    if (edtAgencia->text().trimmed().isEmpty())
        return falha(QStringLiteral("Informe a agência do cartão."));
    if (edtConta->text().trimmed().isEmpty())
        return falha(QStringLiteral("Informe a conta do cartão."));
    if (cbbTipo->currentIndex() < 0)
        return falha(QStringLiteral("Informe o tipo do cartão."));
    if (cbbTipoCartao->currentIndex() < 0)
    {
        cbbTipoCartao->setFocus();
        return falha(QStringLiteral("Informe o tipo de Finalizadora"));
    }
    // no digit, or the single digit 0
    if (So_Numeros(edtReceita->text()) == u"0")
        return falha(QStringLiteral("Informe a Receita do cartão."));
    // both statements write the chosen store
    if (cmbLoja->currentIndex() < 0 || cmbLoja->currentText().section(u'-', 0, 0).trimmed().toInt() <= 0)
    {
        cmbLoja->setFocus();
        return falha(QStringLiteral("Informe a loja do cartão."));
    }
    return true;
}

void TfrmCartoes::voltaAoRepouso()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Repouso();
    Limpa();
    recarrega();
}

void TfrmCartoes::recarrega()
{
    const int r = StringGrid->Row();
    preencheTabelaNoGrid();
    if (r > 0 && r < StringGrid->RowCount())
        StringGrid->setRow(r);
    StringGridClick();
}

namespace
{
// The window's values of one operator, bound by name.
finance::cartoes::Valores valores(const TfrmCartoes &w)
{
    const QString regra = w.cbbDiaSemana->currentText();
    const QString tef = w.edtTEF->text().isEmpty() ? QStringLiteral(" ") : w.edtTEF->text();
    return {{QStringLiteral("desc_cart"), w.edtDesc->text()},
            {QStringLiteral("taxa"), TFuncGerais::moneyOf(w.edtTaxa->text()).toString(4)},
            {QStringLiteral("vencimento"), TFormBase::So_Numeros(w.edtVencDias->text()).toInt()},
            {QStringLiteral("dia_semana"), regra.mid(regra.lastIndexOf(QStringLiteral(" - ")) + 3)},
            {QStringLiteral("banco"), w.edtBanco->text()},
            {QStringLiteral("agencia"), w.edtAgencia->text()},
            {QStringLiteral("conta"), w.edtConta->text()},
            {QStringLiteral("tipo"), w.cbbTipo->currentText().section(QStringLiteral(" - "), 0, 0)},
            {QStringLiteral("observacao"), w.edtOb->text()},
            {QStringLiteral("cod_receita"), w.edtReceita->text()},
            {QStringLiteral("cc_credpr"), w.edtCcCrPr->text()},
            {QStringLiteral("cc_debipr"), w.edtCcDePr->text()},
            {QStringLiteral("cc_credef"), w.edtCcCrEf->text()},
            {QStringLiteral("cc_debief"), w.edtCcDeEf->text()},
            {QStringLiteral("id_loja_fk"), w.cmbLoja->currentText().section(u'-', 0, 0).trimmed().toInt()},
            {QStringLiteral("cartao"), tef},
            {QStringLiteral("tipo_cartao"), QString::number(w.cbbTipoCartao->currentIndex())}};
}
} // namespace

bool TfrmCartoes::inclui()
{
    bool existe = false;
    if (!janelas::passoBanco(
            this, {.local = LocalSelectCartoes},
            [&] {
                existe =
                    finance::cartoes::CartoesSql(meios().banco.conexao()).descricaoExiste(edtDesc->text().trimmed());
            }))
        return false;
    if (existe)
    {
        Mensagem(QStringLiteral("Este nome de cartão já existe no sistema"), TituloValidacaoCartoes);
        voltaAoRepouso();
        return false;
    }
    return janelas::passoBanco(this, {.local = LocalInsert},
                               [&] { finance::cartoes::CartoesSql(meios().banco.conexao()).insere(valores(*this)); });
}

bool TfrmCartoes::altera()
{
    if (edtId->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o cartão"), TituloValidacaoCartoes);
        return false;
    }
    const QString id = edtId->text().trimmed();
    ResultadoLog resultado;
    const bool rodou = janelas::passoBanco(
        this, {.local = LocalSelectCartoes},
        [&] {
            resultado =
                finance::cartoes::CartoesSql(meios().banco.conexao()).altera(m_faces.alteracoes, id, valores(*this));
        });
    if (!rodou)
        return false;
    if (resultado.nada())
    {
        Mensagem(janelas::RegistroNaoEncontrado, TituloValidacaoCartoes);
        return false;
    }
    // the update ran: its log rows were refused and took it back
    if (!resultado)
    {
        Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), TituloValidacaoCartoes);
        return false;
    }
    return true;
}

void TfrmCartoes::btnSalvarClick()
{
    if (!validaCampos())
        return;
    if (!janelas::conecta(this))
        return;
    if (pBotao == janelas::Estado::Inclui)
    {
        if (!inclui())
            return;
        Mensagem(QStringLiteral("Registro gravado com sucesso"), TituloValidacaoCartoes);
        voltaAoRepouso();
        return;
    }
    if (pBotao == janelas::Estado::Altera && altera())
    {
        Mensagem(QStringLiteral("Registro alterado com sucesso"), TituloValidacaoCartoes);
        voltaAoRepouso();
    }
}

void TfrmCartoes::btnDeletarClick()
{
    const QString id = edtId->text().trimmed();
    if (id.isEmpty())
    {
        Mensagem(QStringLiteral("Informe o id do cartão no sistema"), TituloExclusao);
        Desabilita();
        Limpa();
        return;
    }
    MudaEstado(janelas::Estado::Exclui);
    const auto recarregaTudo = [this]
    {
        Repouso();
        Limpa();
        recarrega();
    };
    if (!Confirma(QStringLiteral("Tem certeza excluir o registro ???")))
    {
        Mensagem(QStringLiteral("Registro não deletado"), TituloExclusao);
        recarregaTudo();
        return;
    }
    QString descricao;
    bool achou = false, temTitulos = false;
    if (!janelas::passoBanco(this, {.local = LocalSelectCartoes},
                             [&]
                             {
                                 janelas::conecta(this);
                                 const auto c =
                                     finance::cartoes::CartoesSql(meios().banco.conexao()).paraExclusao(id.toInt());
                                 achou = c.has_value();
                                 if (achou)
                                 {
                                     descricao = c->descricao;
                                     temTitulos = c->temTitulos;
                                 }
                             }))
        return;
    if (!achou)
    {
        Mensagem(QStringLiteral("Não foi encontrado o id do cartão no sistema"), TituloExclusao);
        recarregaTudo();
        return;
    }
    // titles keep their operator's id: an operator they name stays
    if (temTitulos)
    {
        Mensagem(QStringLiteral("Não podemos Excluir porque está gravado na Tabela Parcelas"), TituloExclusao);
        recarregaTudo();
        return;
    }
    ResultadoLog resultado;
    if (!janelas::passoBanco(
            this, {.local = LocalDelete},
            [&] {
                resultado =
                    finance::cartoes::CartoesSql(meios().banco.conexao()).exclui(m_faces.alteracoes, id, descricao);
            }))
        return;
    if (resultado.nada())
        Mensagem(QStringLiteral("Não podemos Excluir porque está gravado na Tabela Parcelas"), TituloExclusao);
    else if (!resultado)
        Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."), TituloExclusao);
    else
        Mensagem(QStringLiteral("Registro excluído com sucesso"), TituloExclusao);
    recarregaTudo();
}

void TfrmCartoes::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

void TfrmCartoes::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}
