/*
 * Edits supplier codes in the grid alone: a row is read into the boxes, changed there and written
 * back to the grid. Public_Chave, the current grid row, ties the methods together, since reading,
 * saving and deleting all act on that row. pBotao tells saving whether to take a free row or
 * overwrite the current one. The database is asked just for the supplier and for pairs already
 * registered.
 */
#include "catalog/codigos/frm_CodigoFornec.h"

#include "catalog/codigos/CodigosComum.h"
#include "catalog/codigos/EditorCodigos.h"
#include "core/FuncoesGerais.h"
#include "platform/ui/StringGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <utility>

using namespace codigos;

// montaEditorFornec must run first, because the signals and key handlers below are attached to the
// boxes and grid it sets up.
TfrmCodigoFornec::TfrmCodigoFornec(QWidget *parent, const janelas::Meios &m)
    : TCrudPadraoGrid(parent, m), m_faces(m)
{
    montaEditorFornec(*this, m_faces, *this);
    connect(StringGrid, &QAbstractItemView::clicked, this, &TfrmCodigoFornec::StringGridClick);
    OnKeyPress(edt_CnpjFab, &TfrmCodigoFornec::edt_CnpjFabKeyPress);
    OnKeyPress(edt_CodForn, &TfrmCodigoFornec::edt_CodFornKeyPress);
    setWindowTitle(QStringLiteral(" Manutenção Códigos de Fornecedores/Códigos - Inclusão"));
    setNumbersOnly(edt_CnpjFab);
}

TfrmCodigoFornec::~TfrmCodigoFornec() = default;

void TfrmCodigoFornec::showEvent(QShowEvent *event)
{
    TCrudPadraoGrid::showEvent(event);
    // exchange returns the old flag while setting it, so a window hidden and shown again does not
    // repeat its first-show work.
    if (!std::exchange(m_mostrada, true))
        primeiraMostra(*this, QStringLiteral("frmCodigoFornec"));
}

void TfrmCodigoFornec::btc_ConsFabClick()
{
    consultaFornecedor(*this, m_faces, *this);
}

void TfrmCodigoFornec::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    cnpjDigitado(*this, *this, Key);
}

void TfrmCodigoFornec::edt_CodFornKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        salva();
}

void TfrmCodigoFornec::StringGridClick()
{
    linhaClicada(*this);
}

void TfrmCodigoFornec::Transfere()
{
    leLinha(*StringGrid, Public_Chave);
}

// Editing and deleting lock the grid so that Public_Chave keeps pointing at the row in hand; this
// opens it again.
void TfrmCodigoFornec::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
}

void TfrmCodigoFornec::btnNovoClick()
{
    novaLinha(*this);
    foca(edt_CnpjFab);
}

void TfrmCodigoFornec::btnDesfazClick()
{
    Repouso();
}

// Compares the code column alone: code 100 under one supplier also blocks 100 under another.
bool TfrmCodigoFornec::ChecaCnpjGrade()
{
    return naGrade(*StringGrid, FornecCodigo, edt_CodForn->text());
}

bool TfrmCodigoFornec::validacoes()
{
    // Duplicates are looked for on inclusion only; during an alteration the row's own code is
    // already in the grid and would match itself.
    if (pBotao == janelas::Estado::Inclui)
    {
        if (ChecaCnpjGrade())
        {
            Mensagem(QStringLiteral("Código Fornecedor já Existente"), QStringLiteral("Verificação Código"));
            foca(edt_CnpjFab);
            return false;
        }
        if (parNaTabela(*this, TFuncGeraisBase::So_NumerosT(edt_CnpjFab->text()).trimmed(),
                        edt_CodForn->text().trimmed(), false))
        {
            Mensagem(QStringLiteral("Cnpj e Código Fornecedor já Existente"), QStringLiteral("Verificação Código"));
            foca(edt_CodForn);
            return false;
        }
    }
    const QString pendente = checaCampos();
    if (pendente.isEmpty())
        return true;
    Mensagem(pendente, QStringLiteral("Validações Código Fornecedores"));
    return false;
}

void TfrmCodigoFornec::btnSalvarClick()
{
    if (!validacoes())
    {
        foca(pBotao == janelas::Estado::Inclui ? edt_CnpjFab : edt_CodForn);
        return;
    }
    if (pBotao == janelas::Estado::Inclui)
        Public_Chave = linhaLivre(*StringGrid);
    // An alteration arrives here with Public_Chave still on the edited row and overwrites it; an
    // inclusion has just moved it to a free row. Transfere then runs after Repouso so that the
    // boxes show the saved row.
    escreveLinha(*StringGrid, Public_Chave);
    Repouso();
    Transfere();
}

void TfrmCodigoFornec::btnEditarClick()
{
    MudaEstado(janelas::Estado::Altera);
    Habilita();
    // A CNPJ of 0 means that no row is loaded in the boxes. Habilita has to come before this test,
    // since the locks below narrow what it opened.
    if (numeroDe(edt_CnpjFab->text()) != 0)
    {
        // only the code of a row changes
        edt_CnpjFab->setEnabled(false);
        btc_ConsFab->setEnabled(false);
        StringGrid->setEnabled(false);
        foca(edt_CodForn);
        return;
    }
    Mensagem(QStringLiteral("Selecione um Item na Grade"), QStringLiteral("Alteração Fornecedores"));
    Repouso();
}

void TfrmCodigoFornec::btnDeletarClick()
{
    StringGrid->setEnabled(false);
    MudaEstado(janelas::Estado::Exclui);
    if (numeroDe(edt_CnpjFab->text()) != 0)
    {
        if (Confirma(QStringLiteral("Deseja Excuir esse Item ?")))
        {
            GridDeleteRow(Public_Chave, StringGrid);
            // the boxes no longer match the current row: a later Edit must not copy them over the next row
            Limpa();
        }
    }
    else
        Mensagem(QStringLiteral("Selecione um Item na Grade"), QStringLiteral("Alteração EAN"));
    // Reached on every path, so a declined question also returns the form to rest.
    Repouso();
}
