/*
 * Edits barcodes in memory as a small state machine: New, Edit and Delete set the state kept in
 * pBotao, the boxes hold the row being worked on, and Public_Chave is the grid row that Save
 * writes or Delete removes. Save and Undo both go back to rest and then reload the boxes from the
 * grid, so what is shown matches what is stored there. The database is only read, to look for
 * existing codes and to propose a free internal one. Steps shared with the table editor live in
 * the codigos functions.
 */
#include "catalog/codigos/frm_CodigoBarras.h"

#include "catalog/codigos/CodigosComum.h"
#include "catalog/codigos/EditorCodigos.h"
#include "catalog/codigos/dados/CodigosSql.h"
#include "core/janelas/ColorButton.h"
#include "core/Meios.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <utility>

using namespace codigos;

namespace
{
const QString TituloVerificacao = QStringLiteral("Verificação EAN");
const QString TituloConsulta = QStringLiteral("Consulta EAN");
const QString TituloValidacao = QStringLiteral("Validações Códigos de Barras");
const QString TituloSelecao = QStringLiteral("Alteração EAN");
} // namespace

// The window passes itself twice to montaEditorEan: once as the window and once as the set of
// boxes it inherits from CamposEan.
TfrmCodigoBarras::TfrmCodigoBarras(QWidget *parent, const janelas::Com<janelas::Leituras> &m, Money venda)
    : TCrudPadraoGrid(parent, m), m_faces(m)
{
    montaEditorEan(*this, *this);
    connect(StringGrid, &QAbstractItemView::clicked, this, &TfrmCodigoBarras::StringGridClick);
    OnKeyPress(edt_Ean, &TfrmCodigoBarras::edt_EanKeyPress);
    OnKeyPress(Ck_eCommerce, &TfrmCodigoBarras::Ck_eCommerceKeyPress);
    vendaPadrao = venda;
    setWindowTitle(QStringLiteral(" Manutenção Códigos de Barras Produtos Novos - Inclusão"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    BtcBuscaLivre = new TColorButton(QStringLiteral("Busca Ean Livre"), this);
    BtcBuscaLivre->setObjectName(QStringLiteral("BtcBuscaLivre"));
    // A proposed code makes sense only for a new row, so the button is opened by New and closed
    // again by Edit, Save and Undo.
    BtcBuscaLivre->setEnabled(false);
    m_linhaCodigo->addWidget(BtcBuscaLivre);
    connect(BtcBuscaLivre, &QPushButton::clicked, this, &TfrmCodigoBarras::BtcBuscaLivreClick);
}

TfrmCodigoBarras::~TfrmCodigoBarras() = default;

void TfrmCodigoBarras::showEvent(QShowEvent *event)
{
    TCrudPadraoGrid::showEvent(event);
    // The exchange returns the old flag and sets it in one step. Only the first show goes on; a
    // later one would otherwise repeat the profile check and load the first row over the boxes in
    // use.
    if (std::exchange(m_mostrada, true))
        return;
    lbl_VendaPadrao->setText(textoVendaPadrao());
    primeiraMostra(*this, QStringLiteral("frmCodigoBarras"));
}

void TfrmCodigoBarras::edt_EanKeyPress(QObject *, QChar &Key)
{
    eanDigitado(*this, m_faces.leituras, *this, Key, TituloVerificacao, TituloConsulta);
}

void TfrmCodigoBarras::Ck_eCommerceKeyPress(QObject *, QChar &Key)
{
    teclaEcommerce(*this, Key);
}

void TfrmCodigoBarras::StringGridClick()
{
    linhaClicada(*this);
}

// The base handling runs first. The extra step is kept to New and Edit, so moving the focus at
// rest or during a deletion does not trigger it.
void TfrmCodigoBarras::ChangeExit(QObject *Sender)
{
    TCrudPadraoGrid::ChangeExit(Sender);
    if (pBotao == janelas::Estado::Inclui || pBotao == janelas::Estado::Altera)
        saiDaEscolha(Sender);
}

void TfrmCodigoBarras::Transfere()
{
    leLinha(*StringGrid, Public_Chave);
}

// The focus always goes to the code here; Edit, which locks the code, moves it on to the quantity
// afterwards.
void TfrmCodigoBarras::Habilita()
{
    TCrudPadraoGrid::Habilita();
    foca(edt_Ean);
}

// Lifts the lock that Edit and Delete put on the grid, so another row can be clicked again.
void TfrmCodigoBarras::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
}

void TfrmCodigoBarras::btnNovoClick()
{
    novaLinha(*this);
    BtcBuscaLivre->setEnabled(true);
}

void TfrmCodigoBarras::btnEditarClick()
{
    BtcBuscaLivre->setEnabled(false);
    MudaEstado(janelas::Estado::Altera);
    Habilita();
    // A code that reads as 0 means no row is in the boxes.
    if (numeroDe(edt_Ean->text()) != 0)
    {
        // Locked after Habilita, which opens the boxes. The grid is locked too, since a click on
        // another row would change the boxes in the middle of the edit.
        edt_Ean->setEnabled(false);
        StringGrid->setEnabled(false);
        foca(edt_Quantidade);
        return;
    }
    Mensagem(QStringLiteral("Selecione um Item na Grade"), TituloSelecao);
    Repouso();
}

void TfrmCodigoBarras::btnDeletarClick()
{
    // The grid stays locked while the question is open, so Public_Chave still points to the row
    // being confirmed.
    StringGrid->setEnabled(false);
    MudaEstado(janelas::Estado::Exclui);
    if (numeroDe(edt_Ean->text()) != 0)
    {
        if (Confirma(QStringLiteral("Deseja Excuir esse Item ?")))
        {
            GridDeleteRow(Public_Chave, StringGrid);
            // the boxes no longer match the current row: a later Edit must not copy them over the next row
            Limpa();
        }
    }
    else
        Mensagem(QStringLiteral("Selecione um Item na Grade"), TituloSelecao);
    Repouso();
}

// Checks in order: check digit, duplicate, remaining fields. The first failure gives its message
// and ends the check.
bool TfrmCodigoBarras::validacoes()
{
    if (!codigoConfere())
    {
        Mensagem(QStringLiteral("Dígito Verificador Inválido"), TituloVerificacao);
        foca(edt_Ean);
        return false;
    }
    // Only a new code is looked for in the grid; in an edit the row being edited would match
    // itself.
    if (pBotao == janelas::Estado::Inclui && naGrade(*StringGrid, EanCodigo, edt_Ean->text()))
    {
        Mensagem(QStringLiteral("Código já Existente"), TituloVerificacao);
        foca(edt_Ean);
        return false;
    }
    const QString pendente = checaCampos();
    if (pendente.isEmpty())
        return true;
    Mensagem(pendente, TituloValidacao);
    return false;
}

void TfrmCodigoBarras::btnSalvarClick()
{
    if (!validacoes())
    {
        foca(pBotao == janelas::Estado::Inclui ? edt_Ean : edt_Quantidade);
        return;
    }
    // Put in its ean14 form once it has passed validation and before escreveLinha, so that form is
    // what the grid receives.
    edt_Ean->setText(ean14(edt_Ean->text()));
    // A new code takes a free row, while an edit keeps the number of the row it came from.
    if (pBotao == janelas::Estado::Inclui)
        Public_Chave = linhaLivre(*StringGrid);
    BtcBuscaLivre->setEnabled(false);
    escreveLinha(*StringGrid, Public_Chave);
    Repouso();
    Transfere();
}

void TfrmCodigoBarras::btnDesfazClick()
{
    // The grid is written only by Save, so reloading the row is enough to drop what was typed.
    BtcBuscaLivre->setEnabled(false);
    Repouso();
    Transfere();
}

// Takes the greatest internal code under LimiteInterno, derives the next one from it and proposes
// that only if the table does not hold it. There is one attempt: when the code is taken, the
// answer is shown and the box keeps its text.
void TfrmCodigoBarras::BtcBuscaLivreClick()
{
    Aguarde(true);
    std::optional<QString> maior;
    const janelas::Falha falha{.local = {},
                               .texto = QStringLiteral("ERRO Acesso ao Banco %1"),
                               .titulo = {},
                               .registra = false,
                               .desconecta = false};
    // a failed look-up proposes nothing
    const bool leu = janelas::passoBanco(
        this, falha,
        [&] { maior = maiorInterno(m_faces.leituras, LimiteInterno); });
    // `leu` separates a failed look-up, already reported by passoBanco, from one that worked but
    // found no code to start from.
    if (leu && !maior)
        Mensagem(QStringLiteral("Não Achei Nenhum Ean como Parâmetro"));
    else if (leu)
    {
        const QString novo = proximoInterno(*maior);
        const QString resposta = consultaEan(m_faces.leituras, meios().erros, novo);
        // consultaEan answers in text, and this exact sentence is the only one that means the code
        // is free. Changing its wording there would make every proposal look taken.
        if (resposta != u"EAN Não Encontrado")
            Mensagem(resposta);
        else
            edt_Ean->setText(novo);
    }
    Aguarde(false);
    foca(edt_Ean);
}
