/*
 * Maintains the table that ties a bank's own entry codes to the house codes. Carrega fills the
 * grid, Transfere copies the selected row into the fields, and Enter in a code field normalises
 * its text and looks it up. The historicos helper receives Validacoes, Gravar and Carrega as
 * callbacks, while deletion calls Gravar directly. Database work runs inside lambdas handed to
 * passoBanco or passoBancoPorErro, which leave their results in locals declared outside, so
 * messages and grid updates come after the database step has ended.
 */
#include "finance/bancos/frm_BcoLinkLanctos.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/Historicos.h"
#include "finance/bancos/dados/ExtratoSql.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/bancos/frm_ConsBanco.h"
#include "registries/comum/Campos.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString TituloLinkLanctos = QStringLiteral("Relaciona Cód.Lançamento c/Cód.Banco");
const QString LocalLinkLanctos = QStringLiteral("Erro Select frm_BcoLinkLanctos, BcoLinkLanctos");
const QString TituloInclusao = QStringLiteral("Inclusão Link Lancto");
const QString BancoNaoCadastrado = QStringLiteral("Banco Não Cadastrado, Cadastro o Banco, por Gentileza");
const QString TipoInvalido = QStringLiteral("D p/Débito ou C p/Crédito");
// Counts the title row too: with 12 rows, indices 1 to 11 hold links, and Carrega adds rows beyond
// that.
constexpr int LinhasLinkLanctos = 12;

// Whatever is not an upper-case D reads as credit, an empty text included. edtTipoEnter therefore
// rules out other values before calling it.
QString descTipo(const QString &tipo)
{
    return tipo == u"D" ? QStringLiteral("Débito") : QStringLiteral("Crédito");
}
} // namespace

// The three callbacks capture this and use widgets that do not exist until setupUi has run, so
// they must not be called while historicos is being constructed. setupUi also has to precede
// conectaSinais, which connects those widgets.
TfrmBcoLinkLanctos::TfrmBcoLinkLanctos(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m)
    : TCrudPadrao(parent, m),
      historicos(*this, {.validacoes = [this] { return Validacoes(); },
                         .gravar = [this](janelas::Estado operacao) { return Gravar(operacao); },
                         .carrega = [this] { return Carrega(); }}),
      m_faces(m)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    conectaSinais();
}

TfrmBcoLinkLanctos::~TfrmBcoLinkLanctos() = default;

void TfrmBcoLinkLanctos::setupUi()
{
    setObjectName(QStringLiteral("frmBcoLinkLanctos"));
    setWindowTitle(TituloLinkLanctos);
    resize(1140, 560);
    edtBanco = registros::campo(this, 4, true);
    edtNomeBanco = registros::campo(this, 40);
    edtIdLanBco = registros::campo(this, "bco_link.id_lancto_bc", 4);
    edtDescLanBco = registros::campo(this, "bco_link.desc_bco", 30);
    edtDescLanBco->setAccessibleName(QStringLiteral("Descrição do Lançamento do Banco"));
    edtIdLan = registros::campo(this, 4);
    edtDescLan = registros::campo(this, 30);
    edtTipo = registros::campo(this, 4);
    edtDescTipo = registros::campo(this, 10);
    edtTipo->setAlignment(Qt::AlignCenter);
    // These three show descriptions that belong to a code or type typed elsewhere; the lookups and
    // Transfere fill them, not the user.
    for (QLineEdit *e : {edtNomeBanco, edtDescLan, edtDescTipo})
        e->setReadOnly(true);
    for (QLineEdit *e : {edtBanco, edtIdLanBco, edtIdLan, edtTipo})
        e->setFixedWidth(70);
    // the bank's and the code's descriptions come from their codes
    defineCampos({{.widget = edtBanco, .chave = true},
                  {.widget = edtNomeBanco, .automatico = true},
                  {.widget = edtIdLanBco, .chave = true},
                  {.widget = edtDescLanBco},
                  {.widget = edtIdLan},
                  {.widget = edtDescLan, .automatico = true},
                  {.widget = edtTipo},
                  {.widget = edtDescTipo, .automatico = true}});
    lblDica = new QLabel(QStringLiteral("Pressione F2 para Consultar Cód.Bancos e Cód.Lançamentos"), this);
    lblAtencao = new QLabel(QStringLiteral("ATENÇÃO: Utilize a Descrição do Id Lançamento do Banco Exatamente igual a "
                                           "Descrição da tag <MEMO> do Arquivo *Ofx do Banco para Conciliação "
                                           "Automática"),
                            this);
    // The notice contains a tag name in angle brackets. With Qt's automatic format detection it
    // could be taken for rich text and the tag would not be displayed.
    lblAtencao->setTextFormat(Qt::PlainText);
    lblAtencao->setWordWrap(true);
    lblAtencao->setStyleSheet(QStringLiteral("color: #b00000;"));
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Código Banco"), this), 0, 0);
    g->addWidget(edtBanco, 0, 1);
    g->addWidget(edtNomeBanco, 0, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Id Lançamento do Banco"), this), 1, 0);
    g->addWidget(edtIdLanBco, 1, 1);
    g->addWidget(edtDescLanBco, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Id Nosso Lançamento"), this), 2, 0);
    g->addWidget(edtIdLan, 2, 1);
    g->addWidget(edtDescLan, 2, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Tipo: Débito ou Crédito"), this), 3, 0);
    g->addWidget(edtTipo, 3, 1);
    g->addWidget(edtDescTipo, 3, 2, Qt::AlignLeft);
    g->addWidget(lblDica, 4, 0, 1, 3);
    g->addWidget(lblAtencao, 5, 0, 1, 3);
    g->setColumnStretch(2, 1);
    layoutPrincipal()->addLayout(g);
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    // The seven columns follow the order in which Carrega builds a row and Transfere reads it
    // back; change all three together.
    StringGrid->setColCount(7);
    StringGrid->setRowCount(LinhasLinkLanctos);
    janelas::montaTitulos(StringGrid, {{" Cód.Banco", 70},
                                       {" Banco", 180},
                                       {" Cód.Lancto", 70},
                                       {" Descrição", 280},
                                       {" Nosso Cód.", 70},
                                       {"  Descrição", 280},
                                       {" Tipo Lancto", 80}});
    layoutPrincipal()->addWidget(StringGrid, 1);
    // Comes last because the helper is given the grid and the first field, which must both exist
    // by now.
    historicos.campos(StringGrid, edtBanco);
}

void TfrmBcoLinkLanctos::conectaSinais()
{
    connect(StringGrid, &QTableView::clicked, this, &TfrmBcoLinkLanctos::StringGridClick);
    OnExit(edtBanco, &TFormBase::RotZer);
    // Pairs each field with the method its Enter key runs. A field left by mouse or Tab does not
    // pass through this table, which is why Validacoes repeats the checks that matter.
    const std::pair<QLineEdit *, void (TfrmBcoLinkLanctos::*)()> enters[] = {
        {edtBanco, &TfrmBcoLinkLanctos::edtBancoEnter},
        {edtIdLanBco, &TfrmBcoLinkLanctos::edtIdLanBcoEnter},
        {edtIdLan, &TfrmBcoLinkLanctos::edtIdLanEnter},
        {edtTipo, &TfrmBcoLinkLanctos::edtTipoEnter}};
    for (const auto &[e, enter] : enters)
        OnKeyPress(e,
                   [this, e, enter](QObject *s, QChar &k)
                   {
                       if (k == QChar(13))
                       {
                           (this->*enter)();
                           return;
                       }
                       // The digit filter applies to the bank code alone; the other codes may
                       // contain letters and are upper-cased on Enter.
                       if (e == edtBanco)
                           SoNumeros(s, k);
                   });
    OnKeyDown(edtBanco,
              [this](QObject *s, int &k, Qt::KeyboardModifiers m)
              {
                  if (k == Qt::Key_F2)
                  {
                      // k is a reference, so zeroing it shows the caller that the key has been
                      // used up before the lookup window opens.
                      k = 0;
                      edtBancoF2();
                      return;
                  }
                  keydown(s, k, m);
              });
}

// The order matters: Carrega selects row 1, and Transfere then shows that row in the fields.
void TfrmBcoLinkLanctos::FormShow()
{
    Repouso();
    Carrega();
    Transfere();
    // The close is queued with a zero timer so that it runs from the event loop, after this show
    // handler has returned, rather than in the middle of it.
    if (!meios().acessos.AcessoPerfil(objectName(), TituloLinkLanctos))
        QTimer::singleShot(0, this, &QWidget::close);
}

// Rebuilds the grid from the database and returns what passoBanco reported. If the connection is
// refused the query is skipped, links stays empty and the grid is left blank.
bool TfrmBcoLinkLanctos::Carrega()
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasLinkLanctos);
    StringGrid->setColCount(7);
    QList<extrato::Link> links;
    const bool ok = janelas::passoBanco(this, {.local = LocalLinkLanctos},
                                        [&]
                                        {
                                            if (janelas::conecta(this))
                                                links = extrato::ExtratoSql(meios().banco.conexao()).links();
                                        });
    int r = 0;
    for (const extrato::Link &l : links)
    {
        ++r;
        // Row 0 holds the titles, so link number r sits in row r. In a grid of 12 rows the twelfth
        // link has r = 12 and raises the count to 13.
        if (r >= StringGrid->RowCount())
            StringGrid->setRowCount(r + 1);
        QStringList linha;
        // Two leading blanks pad each cell for display; Transfere trims them off, so they do not
        // reach the fields or the database.
        for (const QString &c : {l.banco, l.nomeBanco, l.idLanctoBc, l.descBco, l.idLanctoFk, l.descLancto, l.tipo})
            linha << QStringLiteral("  ") + c;
        StringGrid->setRows(r, linha);
    }
    // Row 1 is selected even when there are no links; Transfere then reads blank cells and empties
    // the fields.
    StringGrid->setRow(1);
    return ok;
}

// Copies the selected grid row into the fields without touching the database. Row 0 is the title
// row and is ignored.
void TfrmBcoLinkLanctos::Transfere()
{
    const int r = StringGrid->Row();
    if (r < 1)
        return;
    // Position in this array is the grid column number, so its order has to match the titles and
    // the row built in Carrega.
    QLineEdit *campos[] = {edtBanco, edtNomeBanco, edtIdLanBco, edtDescLanBco, edtIdLan, edtDescLan, edtTipo};
    for (int c = 0; c < 7; ++c)
        campos[c]->setText(StringGrid->Cells(c, r).trimmed());
    edtDescTipo->setText(descTipo(edtTipo->text()));
}

// Guards editing and deletion against a blank grid row, whose code is empty. Two characters are
// enough here, so a stored two-character code can still be opened or deleted, although Validacoes
// asks for three before saving.
bool TfrmBcoLinkLanctos::escolhido()
{
    if (edtIdLanBco->text().trimmed().size() >= 2)
        return true;
    Mensagem(QStringLiteral("Escolha um Código Válido na Grade"), QStringLiteral("Link Extrato Bancário"));
    return false;
}

void TfrmBcoLinkLanctos::btnEditarClick()
{
    if (!escolhido())
        return;
    TCrudPadrao::btnEditarClick();
    Habilita();
    // Focus moves after Habilita because Qt does not give keyboard focus to a disabled widget.
    edtIdLan->setFocus();
}

// The confirmation is asked only once a valid row is selected. Gravar reports failure through a
// text starting with ERR; in that case the form stays as it is, otherwise the grid is reloaded and
// its first row shown.
void TfrmBcoLinkLanctos::btnDeletarClick()
{
    if (!escolhido() || !Confirma(QStringLiteral("Deseja Realmente Excluir ?")))
        return;
    if (Gravar(janelas::Estado::Exclui).startsWith(u"ERR"))
        return;
    Repouso();
    Carrega();
    Transfere();
}

// Drops unsaved edits by copying the selected grid row over the fields again; no query is needed.
void TfrmBcoLinkLanctos::btnDesfazClick()
{
    Repouso();
    Transfere();
}

// Rewrites the bank code in its four-character form before looking up the name, so that the lookup
// and the key later built from this field use the same text.
void TfrmBcoLinkLanctos::edtBancoEnter()
{
    edtBanco->setText(TFuncGerais::ZeroEsquerda(So_Numeros(edtBanco->text()), 4).right(4));
    std::optional<QString> nome;
    if (!janelas::passoBanco(this, {.local = LocalLinkLanctos},
                             [&]
                             {
                                 if (janelas::conecta(this))
                                     nome = extrato::ExtratoSql(meios().banco.conexao()).nomeBanco(edtBanco->text());
                             }))
        return;
    if (nome)
        edtNomeBanco->setText(*nome);
    else
        Mensagem(BancoNaoCadastrado, TituloInclusao);
}

// Opens the bank lookup and takes over only the bank code. Setting the text does not run
// edtBancoEnter, so the name appears when Enter is pressed or when Validacoes looks it up.
void TfrmBcoLinkLanctos::edtBancoF2()
{
    const auto conta = consulta::abre<TfrmConsBanco>(this, m_faces);
    if (!conta)
        return;
    const QString banco = conta->banco;
    // The choice is discarded while the field is disabled, so the lookup cannot alter a record
    // that is not being edited.
    if (edtBanco->isEnabled())
    {
        edtBanco->setText(banco);
        edtBanco->setFocus();
    }
}

// Warns early about a code already linked for this bank. The key is the bank code followed
// directly by the bank's entry code: 0341 and ABC are looked up as 0341ABC. This is only a notice;
// the refusal happens in Validacoes, when a new link is being saved.
void TfrmBcoLinkLanctos::edtIdLanBcoEnter()
{
    edtIdLanBco->setText(edtIdLanBco->text().toUpper());
    bool existe = false;
    if (janelas::passoBanco(
            this, {.local = LocalLinkLanctos},
            [&]
            {
                if (janelas::conecta(this))
                    existe =
                        extrato::ExtratoSql(meios().banco.conexao()).linkExiste(edtBanco->text() + edtIdLanBco->text());
            }) &&
        existe)
        Mensagem(QStringLiteral("Código de Lançamento já Cadastrado no Banco"), TituloInclusao);
}

void TfrmBcoLinkLanctos::edtIdLanEnter()
{
    edtIdLan->setText(edtIdLan->text().toUpper());
    std::optional<QString> texto;
    if (!janelas::passoBanco(this, {.local = LocalLinkLanctos},
                             [&]
                             {
                                 if (janelas::conecta(this))
                                     texto = extrato::ExtratoSql(meios().banco.conexao()).lancto(edtIdLan->text());
                             }))
        return;
    if (texto)
        edtDescLan->setText(*texto);
    else
        Mensagem(QStringLiteral("Código de Lançamento Não Cadastrado"), TituloInclusao);
}

// Accepts only D or C, in either case, since the text is upper-cased first. This is the last field
// of the entry, so a valid value goes straight on to salva().
void TfrmBcoLinkLanctos::edtTipoEnter()
{
    edtTipo->setText(edtTipo->text().toUpper());
    if (edtTipo->text() != u"D" && edtTipo->text() != u"C")
    {
        Mensagem(TipoInvalido, TituloInclusao);
        edtDescTipo->clear();
        return;
    }
    edtDescTipo->setText(descTipo(edtTipo->text()));
    salva();
}

// Checks the fields in turn and stops at the first refusal, showing one message and placing the
// cursor in the field concerned. The length checks come first because they need no database.
bool TfrmBcoLinkLanctos::Validacoes()
{
    const auto falha = [this](const QString &texto, const QString &titulo, QLineEdit *foco)
    {
        Mensagem(texto, titulo);
        foco->setFocus();
        return false;
    };
    if (edtIdLanBco->text().trimmed().size() < 3)
        return falha(QStringLiteral("Código de Histórico deve conter 3 Caracteres"), extrato::TituloValidacoes,
                     edtIdLanBco);
    if (edtIdLan->text().trimmed().size() != 4)
        return falha(QStringLiteral("Código Nosso Histórico deve conter 4 Caracteres"), extrato::TituloValidacoes,
                     edtIdLan);
    if (edtDescLanBco->text().trimmed().size() < 3)
        return falha(QStringLiteral("Descreva o Hístórico"), extrato::TituloValidacoes, edtDescLanBco);
    if (edtBanco->text().trimmed().size() < 3)
        return falha(QStringLiteral("Informe o Banco"), extrato::TituloValidacoes, edtBanco);
    // The bank is looked up again because its code may have been typed without pressing Enter,
    // which would leave an old or missing name on screen.
    std::optional<QString> nome;
    bool existe = false;
    if (!janelas::passoBanco(this, {.local = LocalLinkLanctos},
                             [&]
                             {
                                 // Leaving the lambda here keeps nome empty, so the test after the
                                 // step refuses the save.
                                 if (!janelas::conecta(this))
                                     return;
                                 extrato::ExtratoSql sql(meios().banco.conexao());
                                 nome = sql.nomeBanco(edtBanco->text());
                                 existe = sql.linkExiste(edtBanco->text() + edtIdLanBco->text());
                             }))
        return false;
    if (!nome)
        return falha(BancoNaoCadastrado, TituloInclusao, edtBanco);
    edtNomeBanco->setText(*nome);
    // The comparison is case-sensitive: a lower-case d passes only if Enter in the field has
    // already turned it into D.
    if (edtTipo->text() != u"D" && edtTipo->text() != u"C")
    {
        edtDescTipo->clear();
        return falha(TipoInvalido, TituloInclusao, edtTipo);
    }
    // A link that already exists is an obstacle only to an insertion. During an alteration the
    // query finds the very record being changed.
    if (pBotao == janelas::Estado::Inclui && existe)
        return falha(extrato::HistoricoJaCadastrado, extrato::TituloValidacoes, edtIdLanBco);
    return true;
}

// Writes the fields as one link, inserting, altering or deleting according to operacao. Returns OK
// after success and otherwise a refusal text, so callers have to test the text rather than a flag.
QString TfrmBcoLinkLanctos::Gravar(janelas::Estado operacao)
{
    if (!janelas::conecta(this))
        return extrato::semAcessoHistoricos();
    extrato::Link l;
    l.banco = edtBanco->text();
    l.idLanctoBc = edtIdLanBco->text();
    l.idLanctoFk = edtIdLan->text();
    l.descBco = edtDescLanBco->text();
    l.tipo = edtTipo->text();
    ResultadoLog resultado;
    QString recusa;
    // Runs only if the database step raises an error. It hands recusa on by reference, which is
    // why that string is declared outside the lambda and returned below when the step did not
    // complete.
    const auto falha = [&](const db::DbError &e)
    {
        return extrato::falhaGravacaoHistorico(
            e, QStringLiteral("ExecSql BcoLinkLanctos, Históricos ") + janelas::codigo(operacao),
            QStringLiteral("Erro de Gravação Link Históricos %1"), recusa);
    };
    const bool rodou = janelas::passoBancoPorErro(
        this, falha,
        [&]
        {
            extrato::ExtratoSql sql(meios().banco.conexao());
            // Every state other than Inclui and Altera falls into the deletion branch, so a new
            // caller must not pass any further state here. Only the deletion receives the change
            // log and returns a result.
            if (operacao == janelas::Estado::Inclui)
                sql.incluiLink(l);
            else if (operacao == janelas::Estado::Altera)
                sql.alteraLink(l);
            else
                resultado = sql.excluiLink(m_faces.alteracoes, l);
        });
    if (!rodou)
        return recusa;
    // An insertion or alteration never assigns resultado, so this test relies on a default
    // ResultadoLog counting as success.
    if (!resultado)
    {
        // the change log failed and took the deletion back with it
        Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."), QStringLiteral("Erro Gravando Tabela "));
        return QStringLiteral("ERR de Acesso a Tabela ") + resultado.texto;
    }
    const QString feito = operacao == janelas::Estado::Inclui   ? QStringLiteral("Incluído com Sucesso")
                          : operacao == janelas::Estado::Altera ? QStringLiteral("Alterado com Sucesso")
                                                                : QStringLiteral("Excluído com Sucesso");
    Mensagem(feito, QStringLiteral("Código Históricos"));
    return QStringLiteral("OK");
}

void TfrmBcoLinkLanctos::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

// Releases the shared query through FormClose before the base class handles the event.
void TfrmBcoLinkLanctos::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}
