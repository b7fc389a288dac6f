/*
 * Pays one payable from one bank account, with the title either picked from a list or typed by its
 * key. Both ways fill the same fields of titulo, and leTitulo is the single place that reads the
 * stored title into them. Valida calls it again just before paying, so authorisation, type, store
 * and amount due are checked against the database and not against what the window showed earlier.
 * btcBaixaClick then settles any difference between the paid and due amounts with the user and
 * sends everything in one call. The bank account fields belong to m_conta and are shared with
 * titulo.
 */
#include "finance/pagamentos/frm_BaixaContasInd.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/bancos/Historicos.h"
#include "finance/bancos/Movimentos.h"
#include "finance/pagamentos/SelecaoTitulos.h"
#include "finance/pagamentos/dados/PagtoSql.h"
#include "finance/pagamentos/frm_ConsPagto.h"
#include "finance/titulos/frm_ConsPagDiv.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "registries/comum/Campos.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

namespace
{
const QString LocalBaixaInd = QStringLiteral("Erro Select, BaixaContasInd");
} // namespace

TfrmBaixaContasInd::TfrmBaixaContasInd(QWidget *parent, const janelas::Meios &m)
    : TFormBase(parent, m), titulo(*this), m_faces(m)
{
    mostraSoNaPrimeira();
    // Must exist before setupUi, which takes the bank, agency and account fields from it.
    m_conta = std::make_unique<extrato::ContaBancaria>(this, m_faces, LocalBaixaInd);
    setupUi();
    FormCreate();
    m_conta->liga();
    // Gives a numeric field its Enter action: character 13 runs f, and any other key goes through
    // the digit filter. f is captured by copy because the handler outlives this constructor.
    const auto enter = [this](QLineEdit *e, std::function<void()> f)
    {
        OnKeyPress(e,
                   [this, f](QObject *s, QChar &k)
                   {
                       if (k == QChar(13))
                           return f();
                       SoNumeros(s, k);
                   });
    };
    enter(titulo.edtCnpj, [this] { edtCnpjEnter(); });
    enter(titulo.edtParcela, [this] { edtParcelaEnter(); });
    for (QLineEdit *e : {titulo.edtCnpj, titulo.edtNota, titulo.edtSerie, titulo.edtParcela, titulo.edtDoc})
        OnExit(e, &TFormBase::RotZer);
    extrato::ligaValorData(this, titulo.edtValorPago, titulo.edtDataPagto);
    extrato::ligaCategoria(
        this, titulo.edtDespesa, [this] { edtDespesaEnter(); }, [this] { btcConsDesp->click(); });
    // F2 clears the key and clicks the supplier button, so key and button share one path. Every
    // other key is handed on to keydown.
    OnKeyDown(titulo.edtCnpj,
              [this](QObject *s, int &k, Qt::KeyboardModifiers m)
              {
                  if (k == Qt::Key_F2)
                  {
                      k = 0;
                      return btcConsFornec->click();
                  }
                  keydown(s, k, m);
              });
    connect(titulo.btcConsTitulos, &QToolButton::clicked, this, &TfrmBaixaContasInd::btcConsTitulosClick);
    connect(btcBaixa, &QToolButton::clicked, this, &TfrmBaixaContasInd::btcBaixaClick);
    connect(btcConsFornec, &QToolButton::clicked, this,
            [this] { finance::titulos::escolheFornecedor(this, m_faces, titulo.edtCnpj, titulo.edtRazao); });
    connect(btcConsBanco, &QToolButton::clicked, this, [this] { m_conta->consulta(); });
    connect(btcConsDesp, &QToolButton::clicked, this,
            [this] { extrato::escolheCategoria(this, extrato::Plano::Despesas, titulo.edtDespesa, edtDescDesp); });
}

TfrmBaixaContasInd::~TfrmBaixaContasInd() = default;

void TfrmBaixaContasInd::setupUi()
{
    setObjectName(QStringLiteral("frmBaixaContasInd"));
    setWindowTitle(QStringLiteral("Baixa Contas a Pagar Individualmente"));
    // Makes a field the user can read but not type in, for values that come from the database or a
    // picker.
    const auto so = [this](int n)
    {
        QLineEdit *e = registros::campo(this, n);
        e->setReadOnly(true);
        return e;
    };
    titulo.edtLoja = so(2);
    titulo.edtLoja->setFixedWidth(40);
    titulo.edtCnpj = registros::campo(this, 14, true);
    titulo.edtCnpj->setFixedWidth(140);
    titulo.edtRazao = so(60);
    titulo.edtNota = registros::campo(this, 9, true);
    titulo.edtSerie = registros::campo(this, 3, true);
    titulo.edtParcela = registros::campo(this, 3, true);
    titulo.edtNota->setFixedWidth(100);
    titulo.edtSerie->setFixedWidth(50);
    titulo.edtParcela->setFixedWidth(50);
    titulo.edtVencimento = so(10);
    titulo.edtValor = so(20);
    titulo.edtValor->setAlignment(Qt::AlignRight);
    // These are the same widgets m_conta holds, not copies, so an account chosen or typed there is
    // at once what titulo checks and btcBaixaClick sends.
    titulo.edtBanco = m_conta->edtBanco;
    titulo.edtAgencia = m_conta->edtAgencia;
    titulo.edtConta = m_conta->edtConta;
    titulo.edtNomeBanco = m_conta->edtNomeBanco;
    titulo.edtNomeAgencia = m_conta->edtNomeAgencia;
    titulo.edtDoc = registros::campo(this, 8, true);
    titulo.edtDoc->setFixedWidth(100);
    titulo.cmbLanctos = new QComboBox(this);
    titulo.edtDespesa = registros::campo(this, 8);
    titulo.edtDespesa->setFixedWidth(90);
    edtDescDesp = so(40);
    titulo.edtValorPago = registros::campo(this, 14);
    titulo.edtValorPago->setFixedWidth(120);
    titulo.edtValorPago->setAlignment(Qt::AlignRight);
    titulo.edtDataPagto = registros::campo(this, 10);
    titulo.edtDataPagto->setFixedWidth(100);
    titulo.edtObs = registros::campo(this, "bco_extrato.obs", 40);
    for (QLineEdit *e : {titulo.edtVencimento, titulo.edtValor})
        e->setFixedWidth(120);
    titulo.btcConsTitulos =
        janelas::botao(QStringLiteral("btcConsTitulos"), QStringLiteral("Consulta Títulos"), {}, this);
    btcBaixa = janelas::botao(QStringLiteral("btcBaixa"), QStringLiteral("Baixa Título"), {}, this);
    btcConsFornec = janelas::botao(QStringLiteral("btcConsFornec"), QStringLiteral("..."), {}, this);
    btcConsBanco = janelas::botao(QStringLiteral("btcConsBanco"), QStringLiteral("..."), {}, this);
    btcConsDesp = janelas::botao(QStringLiteral("btcConsDesp"), QStringLiteral("..."), {}, this);
    for (QToolButton *b : {btcConsFornec, btcConsBanco, btcConsDesp})
        b->setFixedWidth(32);

    using janelas::rotulo;
    auto *g = new QGridLayout;
    int l = 0;
    const auto linha = [&](const QString &r, std::initializer_list<QWidget *> ws)
    { finance::pagamentos::linhaCampos(g, l, rotulo(r, this), ws); };
    linha(QStringLiteral("Loja"), {titulo.edtLoja});
    linha(QStringLiteral("Cnpj"), {titulo.edtCnpj, btcConsFornec, titulo.edtRazao});
    linha(QStringLiteral("Título"),
          {titulo.edtNota, rotulo(QStringLiteral("Série"), this), titulo.edtSerie,
           rotulo(QStringLiteral("Parcela"), this), titulo.edtParcela, titulo.btcConsTitulos});
    linha(QStringLiteral("Vencimento"), {titulo.edtVencimento, rotulo(QStringLiteral("Valor"), this), titulo.edtValor});
    linha(QStringLiteral("Banco"), {titulo.edtBanco, btcConsBanco, titulo.edtNomeBanco});
    linha(QStringLiteral("Agência"), {titulo.edtAgencia, titulo.edtNomeAgencia});
    linha(QStringLiteral("Conta"),
          {titulo.edtConta, rotulo(QStringLiteral("< F2 Consulta Banco, Agência ou Conta Corrente >"), this)});
    linha(QStringLiteral("N.Documento"), {titulo.edtDoc});
    linha(QStringLiteral("Código Lançamento"), {titulo.cmbLanctos});
    linha(QStringLiteral("Despesa"), {titulo.edtDespesa, btcConsDesp, edtDescDesp});
    linha(QStringLiteral("Valor Pago"), {titulo.edtValorPago});
    linha(QStringLiteral("Data de Pagamento"), {titulo.edtDataPagto});
    linha(QStringLiteral("Observação"), {titulo.edtObs});
    titulo.montaJanela(g, btcBaixa);
    resize(780, 520);
}

// The posting codes are loaded when the window is shown, not while it is being built.
void TfrmBaixaContasInd::FormShow()
{
    extrato::preencheLanctos(this, titulo.cmbLanctos, LocalBaixaInd);
}

// Tells whether the user may work with the store in edtLoja. An empty store is refused like a
// forbidden one. With avisa false nothing is shown, so that Valida can put the reason in its own
// message.
bool TfrmBaixaContasInd::checaLoja(bool avisa)
{
    const QString loja = titulo.edtLoja->text().trimmed();
    if (!loja.isEmpty() && meios().acessos.ChecaUsuLoja(loja))
        return true;
    if (avisa)
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + loja);
    return false;
}

// Fills the window from a title picked in TfrmConsPagto, limited to the supplier typed so far. It
// does not set pDoc or pTipo, so whether the title is authorised and is a payable is settled
// later, when Valida reads it by its key.
void TfrmBaixaContasInd::btcConsTitulosClick()
{
    const auto escolhido = consulta::abre<TfrmConsPagto>(this, m_faces,
                                                         [this](TfrmConsPagto &c)
                                                         {
                                                             // The picker gets this window's clock, so both work
                                                             // from the same current date.
                                                             c.agora = agora;
                                                             c.doFornecedor(titulo.edtCnpj->text());
                                                         });
    // Closing the picker without a choice also clears the title already in the window.
    if (!escolhido)
    {
        titulo.Limpa();
        titulo.edtNota->setFocus();
        return;
    }
    mostraTitulo(titulo, *escolhido);
    // The whole amount due, paid today, is proposed, and the user may change both before paying.
    titulo.edtValorPago->setText(escolhido->valor);
    titulo.edtDataPagto->setText(br::formatDate(agora().date()));
    // A title without a category leaves the one already typed in place.
    const QString desp = finance::pagamentos::despesaFormatada(escolhido->despesa);
    if (!desp.isEmpty())
        titulo.edtDespesa->setText(desp);
    // The store cell begins with the two-digit store number, and only that part is kept for the
    // permission check and the payment.
    titulo.edtLoja->setText(escolhido->lojaCelula.left(2));
    // The permission is checked after the fields are filled, so a refusal has to clear them again.
    if (!checaLoja(true))
    {
        titulo.Limpa();
        return;
    }
    titulo.edtBanco->setFocus();
}

// The key fields are normalised and written back before the read, so the user sees the very key
// that was sought. Callers must tell the three results apart: nullopt means the read failed, false
// that no such title exists, and true that the fields, pDoc and pTipo now describe the stored
// title.
std::optional<bool> TfrmBaixaContasInd::leTitulo()
{
    // Non-digits are dropped first, and right(3) keeps the last three digits of a longer entry, so
    // \"1234\" becomes \"234\". The invoice and series below follow the same rule with 9 and 3
    // digits.
    titulo.edtParcela->setText(TFuncGerais::ZeroEsquerda(So_Numeros(titulo.edtParcela->text()), 3).right(3));
    titulo.edtCnpj->setText(fornecedores::chaveParceiro(meios().banco, meios().erros, titulo.edtCnpj->text()));
    titulo.edtNota->setText(TFuncGerais::ZeroEsquerda(So_Numeros(titulo.edtNota->text()), 9).right(9));
    titulo.edtSerie->setText(TFuncGerais::ZeroEsquerda(So_Numeros(titulo.edtSerie->text()), 3).right(3));
    std::optional<finance::pagamentos::TituloChave> t;
    if (!janelas::passoBanco(this, {.local = LocalBaixaInd},
                             [&]
                             {
                                 if (janelas::conecta(this))
                                     t = finance::pagamentos::PagtoSql(meios().banco.conexao())
                                             .titulo(titulo.edtCnpj->text(), titulo.edtNota->text(),
                                                     titulo.edtSerie->text(), titulo.edtParcela->text());
                             }))
        return std::nullopt;
    if (!t)
        return false;
    titulo.edtVencimento->setText(TFuncGerais::RetornaStringData(t->vencto));
    titulo.edtValor->setText(finance::pagamentos::totalTexto(t->valor));
    // The first two characters of the document carry the authorisation state, and the callers
    // accept only \"AU\".
    pDoc = t->doc.left(2);
    // The amount due is proposed only while no amount is typed. Valida runs this method again
    // before paying, so without the test a typed 95,00 on a title of 100,00 would be put back to
    // 100,00.
    if (TFuncGerais::moneyOf(titulo.edtValorPago->text()).isZero())
        titulo.edtValorPago->setText(finance::pagamentos::valorGrade(t->valor));
    const QString desp = finance::pagamentos::despesaFormatada(t->despRec);
    // The title's category likewise fills only an empty field, so the user's own choice survives
    // the second read.
    if (titulo.edtDespesa->text().trimmed().isEmpty() && !desp.isEmpty())
        titulo.edtDespesa->setText(desp);
    pTipo = t->tipo;
    // the title's own store, so that a typed key is paid under the right store and the user's right on it
    titulo.edtLoja->setText(QString::number(t->idLoja).rightJustified(2, u'0'));
    return true;
}

// The messages here only inform the user early, and more than one may appear for the same title.
// What stops a payment is Valida, which repeats these checks.
void TfrmBaixaContasInd::edtParcelaEnter()
{
    const std::optional<bool> achou = leTitulo();
    if (!achou)
        return;
    const QString tituloAviso = QStringLiteral("Título");
    if (!*achou)
        Mensagem(QStringLiteral("Título não Cadastrado"), tituloAviso);
    if (pDoc != u"AU")
        Mensagem(QStringLiteral("Pagamento Não Autorizado"), tituloAviso);
    if (pTipo != u"P")
        Mensagem(QStringLiteral("Não é um Título de Pagamento"), tituloAviso);
    // A title of a store the user has no right to is cleared from the window at once.
    if (*achou && !checaLoja(true))
        titulo.Limpa();
}

// Turns the typed text into the partner's key and shows the name found under it. An unknown key
// clears the name, so the previous supplier's name does not stay beside it. A database failure
// leaves the name as it was.
void TfrmBaixaContasInd::edtCnpjEnter()
{
    titulo.edtCnpj->setText(fornecedores::chaveParceiro(meios().banco, meios().erros, titulo.edtCnpj->text()));
    std::optional<QString> nome;
    if (!janelas::passoBanco(
            this, {.local = LocalBaixaInd},
            [&]
            {
                if (janelas::conecta(this))
                    nome = finance::pagamentos::PagtoSql(meios().banco.conexao()).razaoSocial(titulo.edtCnpj->text());
            }))
        return;
    if (nome)
        titulo.edtRazao->setText(*nome);
    else
    {
        Mensagem(QStringLiteral("Cnpj não Cadastrado"), QStringLiteral("Cnpj"));
        titulo.edtRazao->clear();
    }
    titulo.btcConsTitulos->setFocus();
}

void TfrmBaixaContasInd::edtDespesaEnter()
{
    // A short code is filled with zeros on the right up to six characters before it is formatted,
    // so \"12\" is taken as \"120000\" and not as \"000012\".
    titulo.edtDespesa->setText(finance::pagamentos::despesaFormatada(titulo.edtDespesa->text().leftJustified(6, u'0')));
    const std::optional<QString> texto =
        extrato::textoCategoria(this, extrato::Plano::Despesas, titulo.edtDespesa->text(), LocalBaixaInd);
    if (texto)
        edtDescDesp->setText(*texto);
    else
        Mensagem(QStringLiteral("Despesa não Cadastrada"), QStringLiteral("Despesas"));
}

// Runs the checks in order with one shared msg, where a later failure replaces an earlier one. A
// title that is not authorised and also has an unknown category shows only \"Despesa não
// Cadastrada\". A database failure returns false at once, without a validation message.
bool TfrmBaixaContasInd::Valida()
{
    // The date is normalised first because checaTitulo looks at the fields as they stand.
    titulo.edtDataPagto->setText(TFuncGerais::Verifica_FormataData(titulo.edtDataPagto->text()));
    QString msg = titulo.checaTitulo(6);
    // Reads the title again, which refreshes pDoc, pTipo, the store and the amount due, and leaves
    // the supplier's key in edtCnpj in the form the name lookup below needs.
    const std::optional<bool> achou = leTitulo();
    if (!achou)
        return false;
    if (!*achou)
        msg = QStringLiteral("Título não Cadastrado");
    if (pDoc != u"AU")
        msg = QStringLiteral("Pagamento Não Autorizado");
    if (pTipo != u"P")
        msg = QStringLiteral("Não é um Título de Pagamento");
    // The store field is refreshed only when the title was found, so the right on it is tested
    // only then.
    if (*achou && !checaLoja(false))
        msg = QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + titulo.edtLoja->text();
    std::optional<QString> nome;
    std::optional<bool> conta;
    std::optional<QString> despesa;
    const bool lido = janelas::passoBanco(
        this, {.local = LocalBaixaInd},
        [&]
        {
            if (!janelas::conecta(this))
                return;
            nome = finance::pagamentos::PagtoSql(meios().banco.conexao()).razaoSocial(titulo.edtCnpj->text());
        });
    if (!lido)
        return false;
    if (!nome)
    {
        msg = QStringLiteral("Cnpj não Cadastrado");
        titulo.edtRazao->clear();
    }
    conta = m_conta->confere();
    if (!conta)
        return false;
    if (!*conta)
        msg = QStringLiteral("Banco/Agência/Conta não Cadastrados");
    // An empty result can mean an unknown category or a failed read. The flag separates them, so a
    // failed read is not reported as a category that does not exist.
    bool falhou = false;
    despesa =
        extrato::textoCategoria(this, extrato::Plano::Despesas, titulo.edtDespesa->text(), LocalBaixaInd, &falhou);
    if (falhou)
        return false;
    if (!despesa)
        msg = QStringLiteral("Despesa não Cadastrada");
    // A text under three characters counts as no error. The messages set in this method are all
    // longer.
    if (msg.size() < 3)
        return true;
    Mensagem(msg, QStringLiteral("Validações"));
    return false;
}

void TfrmBaixaContasInd::btcBaixaClick()
{
    if (!confereTamanhos())
        return;
    // The question comes before the checks, so Valida's reads happen as close to the payment as
    // possible.
    if (!Confirma(QStringLiteral("Podemos Baixar o Título ?")) || !Valida())
        return;
    // Both amounts are taken only after Valida, which may have filled in the paid one and has just
    // reread the one due.
    const Money pago = TFuncGerais::moneyOf(titulo.edtValorPago->text());
    const Money devido = TFuncGerais::moneyOf(titulo.edtValor->text());
    // Paying 102,50 on a title of 100,00 asks about interest, and paying 95,00 asks about a
    // discount. Equal amounts go on without a question.
    if (pago > devido && !Confirma(QStringLiteral("Valor Pago maior que Devido. Confirma Juros ?")))
        return;
    if (pago < devido && !Confirma(QStringLiteral("Valor Pago menor que Devido. Confirma Desconto ?")))
        return;
    // The values travel as a plain list without names, so their order is what identifies them and
    // has to stay in step with PagtoSql::paga. Dates and amounts are converted from their screen
    // form here.
    const QStringList args = {titulo.edtCnpj->text(),
                              titulo.edtNota->text(),
                              titulo.edtSerie->text(),
                              titulo.edtParcela->text(),
                              titulo.edtBanco->text(),
                              titulo.edtAgencia->text(),
                              titulo.edtConta->text(),
                              titulo.edtDoc->text(),
                              TFuncGerais::StrToDataInv(titulo.edtDataPagto->text()),
                              pago.toString(2),
                              titulo.edtDespesa->text(),
                              titulo.edtObs->text(),
                              extrato::codigoLancto(titulo.cmbLanctos),
                              QString::number(sessao().idUsuario),
                              titulo.edtLoja->text().trimmed(),
                              devido.toString(2)};
    // The focus goes back to the supplier for the next title only when grava reports success.
    if (titulo.grava(LocalBaixaInd, finance::pagamentos::TituloBaixa,
                     [&] { return finance::pagamentos::PagtoSql(meios().banco.conexao()).paga(args); }))
        titulo.edtCnpj->setFocus();
}

void TfrmBaixaContasInd::closeEvent(QCloseEvent *event)
{
    titulo.FormClose();
    TFormBase::closeEvent(event);
}
