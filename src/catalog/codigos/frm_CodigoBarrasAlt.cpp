/*
 * Edits the barcodes of a saved product, writing the table first and the grid only once the table
 * has accepted the change. Edit reads the row's current state into m_antes; Save validates, then
 * GravaEanBanco writes and logs against that state, and Undo discards it. GravaEanBanco reports
 * through its text: a result starting with "ERR" makes Save and Delete leave the grid as it was.
 * Going to rest empties the text boxes, so each path that should show a row calls Transfere after
 * Repouso.
 */
#include "catalog/codigos/frm_CodigoBarrasAlt.h"

#include "catalog/codigos/CodigosComum.h"
#include "catalog/codigos/EditorCodigos.h"
#include "catalog/codigos/dados/CodigosSql.h"
#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

using namespace codigos;

namespace
{
// Returned to the callers and not shown. It must keep starting with "ERR", the prefix Save and
// Delete test for.
const QString ErroTabelaCodigoBarrasAlt = QStringLiteral("ERR de Acesso a Tabela EAN");
} // namespace

// Builds the shared barcode frame, then adapts it to a saved product: its number and description
// in a line of their own, the web-shop flag hidden, and a field table that clears more boxes at
// rest.
TfrmCodigoBarrasAlt::TfrmCodigoBarrasAlt(QWidget *parent, const janelas::Com<janelas::Alteracoes, janelas::Leituras> &m,
                                         const ProdutoDosCodigos &produto)
    : TCrudPadraoGrid(parent, m), ecommerce(produto.ecommerce), m_faces(m)
{
    montaEditorEan(*this, *this);
    connect(StringGrid, &QAbstractItemView::clicked, this, &TfrmCodigoBarrasAlt::StringGridClick);
    OnKeyPress(edt_Ean, &TfrmCodigoBarrasAlt::edt_EanKeyPress);
    OnKeyPress(Ck_eCommerce, &TfrmCodigoBarrasAlt::Ck_eCommerceKeyPress);
    vendaPadrao = produto.vendaPadrao;
    setWindowTitle(QStringLiteral(" Manutenção Códigos de Barras - Alteração / Inclusão / Exclusão"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    layoutPrincipal()->insertLayout(1, linhaProduto(this, lbl_idProd, lbl_DescProd, produto));
    // a code's web-shop flag follows its row; a new code gets none
    Ck_eCommerce->setVisible(false);
    for (QLineEdit *e : {edt_Venda, edt_VendaAtac, edt_AtacTotal})
        e->setText(QStringLiteral("0,00"));
    // every box is emptied at rest too (the row chosen fills them again), the total with them
    QList<CampoCrud> campos = tabelaCampos();
    // The cast gives null for anything but a line edit, so check boxes and other controls are not
    // cleared at rest.
    for (CampoCrud &c : campos)
        c.limpaEmRepouso = qobject_cast<QLineEdit *>(c.widget) != nullptr;
    // The total is computed rather than typed, hence automatic; it is added here so that it is
    // emptied together with the boxes it is based on.
    campos << CampoCrud{.widget = edt_AtacTotal, .automatico = true, .limpaEmRepouso = true};
    // `campos` is a local copy, so the changes above count only once it is handed back.
    defineCampos(campos);
}

TfrmCodigoBarrasAlt::~TfrmCodigoBarrasAlt() = default;

void TfrmCodigoBarrasAlt::showEvent(QShowEvent *event)
{
    TCrudPadraoGrid::showEvent(event);
    // Lets only the first show through; showing the window again must not reload the first row or
    // repeat the profile check.
    if (std::exchange(m_mostrada, true))
        return;
    lbl_VendaPadrao->setText(textoVendaPadrao());
    primeiraMostra(*this, QStringLiteral("frmCodigoBarrasAlt"));
}

// Drops the database connection before the base handles the close. GravaEanBanco calls
// janelas::conecta at the start of its step, so it does not depend on a connection left open.
void TfrmCodigoBarrasAlt::closeEvent(QCloseEvent *event)
{
    meios().banco.Desconecta();
    TCrudPadraoGrid::closeEvent(event);
}

void TfrmCodigoBarrasAlt::edt_EanKeyPress(QObject *, QChar &Key)
{
    eanDigitado(*this, m_faces.leituras, *this, Key);
}

void TfrmCodigoBarrasAlt::Ck_eCommerceKeyPress(QObject *, QChar &Key)
{
    teclaEcommerce(*this, Key);
}

void TfrmCodigoBarrasAlt::StringGridClick()
{
    linhaClicada(*this);
}

void TfrmCodigoBarrasAlt::ChangeExit(QObject *Sender)
{
    TCrudPadraoGrid::ChangeExit(Sender);
    // Leaving a box at rest or during a deletion stops at the base handling.
    if (pBotao == janelas::Estado::Inclui || pBotao == janelas::Estado::Altera)
        saiDaEscolha(Sender);
}

void TfrmCodigoBarrasAlt::Transfere()
{
    leLinha(*StringGrid, Public_Chave);
}

void TfrmCodigoBarrasAlt::Habilita()
{
    TCrudPadraoGrid::Habilita();
    foca(edt_Ean);
}

void TfrmCodigoBarrasAlt::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    // Frees the grid that Edit and Delete lock.
    StringGrid->setEnabled(true);
}

// The label is the only place this window keeps the product number, so it must hold just the
// number: the rows written and the web-shop date depend on it.
qint64 TfrmCodigoBarrasAlt::idProduto() const
{
    return numeroDe(lbl_idProd->text());
}

// Reads the code from its box, so it has to be called before Repouso empties the boxes.
QString TfrmCodigoBarrasAlt::textoLog() const
{
    return QStringLiteral("Código: ") + lbl_idProd->text() + QStringLiteral(" Desc.: ") + lbl_DescProd->text() +
           QStringLiteral(" Excluiu o EAN: ") + edt_Ean->text();
}

void TfrmCodigoBarrasAlt::btnNovoClick()
{
    novaLinha(*this);
}

void TfrmCodigoBarrasAlt::btnDesfazClick()
{
    // The state read by Edit belongs to the abandoned alteration and must not serve as the
    // starting point of a later one.
    m_antes = {};
    Repouso();
    Transfere();
}

// Opens the boxes, makes sure a row is chosen, reads the stored row for the log, and only then
// locks the code and the grid. Each way out before that goes back to rest.
void TfrmCodigoBarrasAlt::btnEditarClick()
{
    MudaEstado(janelas::Estado::Altera);
    Habilita();
    if (numeroDe(edt_Ean->text()) == 0)
    {
        Mensagem(QStringLiteral("Selecione um Item na Grade"));
        Repouso();
        return;
    }
    const QString codigo = edt_Ean->text().trimmed();
    ResultadoLog lido;
    // Two different failures: passoBanco returns false when the database step itself failed, and
    // its `depois` goes back to rest; a step that ran without finding the row leaves `lido` false,
    // handled next.
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("TransfDados, CodigoBarrasAlt"), .depois = [this] { Repouso(); }},
                             [&] { lido = antesEan(m_faces.alteracoes, codigo, m_antes); }))
        return;
    if (!lido)
    {
        // a code another workstation removed cannot be altered
        Mensagem(janelas::RegistroNaoEncontrado);
        Repouso();
        return;
    }
    // Comes after Habilita, which would open the code again. The code is the key of the update, so
    // changing it here would aim at another row.
    edt_Ean->setEnabled(false);
    StringGrid->setEnabled(false);
    foca(edt_Quantidade);
}

bool TfrmCodigoBarrasAlt::validacoes()
{
    // Repairs the quantity instead of refusing it: "0" or a negative value becomes "1" before the
    // other checks run.
    if (valorDe(edt_Quantidade->text()) <= Money())
        edt_Quantidade->setText(QStringLiteral("1"));
    if (!codigoConfere())
    {
        Mensagem(QStringLiteral("Dígito Verificador Inválido"));
        return false;
    }
    // Only a new code is searched for; an altered one is already in the grid and in the table and
    // would be refused as its own duplicate. The grid comes first because it needs no database
    // access.
    if (pBotao == janelas::Estado::Inclui)
    {
        if (naGrade(*StringGrid, EanCodigo, edt_Ean->text()))
        {
            Mensagem(QStringLiteral("Código já Existente"));
            return false;
        }
        Aguarde(true);
        const QString resposta = consultaEan(m_faces.leituras, meios().erros, edt_Ean->text());
        // Waiting ends before the answer is examined, so no message opens while the window is
        // still marked as busy.
        Aguarde(false);
        // Any text but this exact sentence refuses the code, including whatever consultaEan
        // returns when it fails.
        if (resposta != u"EAN Não Encontrado")
        {
            Mensagem(resposta);
            return false;
        }
    }
    const QString pendente = checaCampos();
    if (pendente.isEmpty())
        return true;
    Mensagem(pendente);
    return false;
}

void TfrmCodigoBarrasAlt::btnSalvarClick()
{
    // Brought to its 14-position form before validation, so the duplicate checks compare the same
    // text that will be saved.
    edt_Ean->setText(TFuncGerais::ZeroEsquerda(edt_Ean->text(), 14));
    if (!validacoes())
    {
        foca(pBotao == janelas::Estado::Inclui ? edt_Ean : edt_Quantidade);
        return;
    }
    // Only the row number is chosen here; the row stays empty until the table has accepted the
    // code.
    if (pBotao == janelas::Estado::Inclui)
        Public_Chave = linhaLivre(*StringGrid);
    if (GravaEanBanco(pBotao).startsWith(QLatin1String("ERR")))
    {
        Repouso();
        return;
    }
    // Must come before Repouso, which empties the boxes this row is copied from; Transfere then
    // fills them again from the grid.
    escreveLinha(*StringGrid, Public_Chave);
    Repouso();
    Transfere();
}

void TfrmCodigoBarrasAlt::btnDeletarClick()
{
    StringGrid->setEnabled(false);
    MudaEstado(janelas::Estado::Exclui);
    // The conditions run in order and stop at the first that fails: a row chosen, the user's yes,
    // the table's deletion, and only then the grid row. A refusal at any point leaves the grid as
    // it was.
    if (numeroDe(edt_Ean->text()) == 0)
        Mensagem(QStringLiteral("Selecione um Item na Grade"));
    else if (Confirma(QStringLiteral("Deseja Excuir esse Item ?")) &&
             !GravaEanBanco(janelas::Estado::Exclui).startsWith(QLatin1String("ERR")))
        GridDeleteRow(Public_Chave, StringGrid);
    Repouso();
}

// Carries out one operation on the table and tells the user how it went. Returns "OK", or the
// error text on which the callers leave the grid alone.
QString TfrmCodigoBarrasAlt::GravaEanBanco(janelas::Estado operacao)
{
    // Save has already done this, but Delete comes straight here with the box as the grid filled
    // it.
    edt_Ean->setText(TFuncGerais::ZeroEsquerda(edt_Ean->text(), 14));
    const QString codigo = edt_Ean->text();
    Aguarde(true);
    // Taken from the boxes before the database step, so the statement works on fixed values.
    const LinhaEan linha = linhaDosCampos(idProduto());
    // the alteration ends with this save, written or not
    const AntesAlteracao antes = operacao == janelas::Estado::Altera ? std::exchange(m_antes, {}) : AntesAlteracao{};
    QString palavra;
    ResultadoLog resultado;
    // Called only when the step fails: it ends the waiting state, then describes the failure, with
    // the operation's code in the logged place. The connection is kept.
    const auto falha = [this, &operacao](const db::DbError &)
    {
        Aguarde(false);
        return janelas::Falha{.local =
                                  QStringLiteral("ExecSql GravaEanBanco, CodigoBarrasAlt ") + janelas::codigo(operacao),
                              .texto = QStringLiteral("%1"),
                              .titulo = {},
                              .desconecta = false};
    };
    const bool gravou = janelas::passoBancoPorErro(
        this, falha,
        [&]
        {
            // Connecting inside the step makes a failed connection follow the same path as a
            // failed statement.
            janelas::conecta(this);
            // An insertion writes no change-log row and leaves `resultado` at its default, which
            // therefore has to count as success in the test after the step.
            if (operacao == janelas::Estado::Inclui)
            {
                palavra = QStringLiteral("Incluído");
                CodigosSql(meios().banco.conexao()).insereEan(linha);
            }
            else if (operacao == janelas::Estado::Altera)
            {
                palavra = QStringLiteral("Alterado");
                // the code and its change-log rows together, so neither stays without the other
                resultado = alteraEanComLog(meios().banco, m_faces.alteracoes, linha, antes, textoLog());
            }
            else
            {
                palavra = QStringLiteral("Excluído");
                resultado = excluiEanComLog(meios().banco, m_faces.alteracoes, codigo, textoLog());
            }
        });
    // The step has already reported the failure, so only the error text goes back.
    if (!gravou)
        return ErroTabelaCodigoBarrasAlt;
    if (!resultado)
    {
        Aguarde(false);
        // nada() means the code was no longer in the table; otherwise the log's own text is shown,
        // with a note that the record stayed as it was.
        QString texto = resultado.nada() ? janelas::RegistroNaoEncontrado : resultado.texto;
        // a refused change log took the alteration or the deletion back with it
        if (!resultado.nada())
            texto += operacao == janelas::Estado::Altera ? QStringLiteral(". Registro não alterado.")
                                                         : QStringLiteral(". Registro não excluído.");
        Mensagem(texto);
        return ErroTabelaCodigoBarrasAlt;
    }
    // the web-shop date is only logged when it cannot be set: the code itself is saved
    if (operacao == janelas::Estado::Altera && ecommerce)
        janelas::passoBanco(this,
                            {.local = QStringLiteral("ExecSql GravaEanBanco, CodigoBarrasAlt eCommerce"),
                             .desconecta = false,
                             .avisa = false},
                            [&] {
                                // A step of its own, run after the alteration is complete, so its
                                // failure cannot undo the code just saved.
                                CodigosSql(meios().banco.conexao())
                                    .carimbaEcommerce(idProduto(), TFuncGerais::Dat_Car(relogio::hoje()));
                            });
    Mensagem(palavra + QStringLiteral(" com Sucesso"));
    Aguarde(false);
    return QStringLiteral("OK");
}
