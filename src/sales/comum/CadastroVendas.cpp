/*
 * Shared behaviour of the register windows: a show runs FormShow, a close releases the data and
 * drops the connection, and a click on a grid row loads it into the fields. While preencheGrade
 * fills the grid, m_preenchendo keeps StringGridClick from acting.
 */
#include "sales/comum/CadastroVendas.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "platform/ui/StringGrid.h"

CadastroVendas::CadastroVendas(QWidget *parent) : TCrudPadraoGrid(parent)
{
    connect(StringGrid, &QAbstractItemView::clicked, this, [this] { StringGridClick(); });
}

void CadastroVendas::showEvent(QShowEvent *event)
{
    TCrudPadraoGrid::showEvent(event);
    FormShow();
}

void CadastroVendas::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

void CadastroVendas::FormClose()
{
    // The data objects go first, because they may still be using the connection dropped next.
    soltaDados();
    dados().Desconecta();
}

bool CadastroVendas::conecta()
{
    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this);
        return false;
    }
    return true;
}

void CadastroVendas::preencheGrade(const QList<QStringList> &linhas)
{
    m_preenchendo = true;
    TFuncGerais::LimpaGrid(*StringGrid, 7);
    // Three entries give 10 rows: the titles in row 0, the entries in 1 to 3 and six blank rows.
    StringGrid->setRowCount(int(linhas.size()) + 7);
    for (int i = 0; i < linhas.size(); ++i)
        StringGrid->setRows(i + 1, linhas[i]);
    m_preenchendo = false;
}

janelas::Falha vendas::soMensagem(const QString &texto, const QString &titulo)
{
    return {.local = {}, .texto = texto, .titulo = titulo, .registra = false, .desconecta = false};
}

janelas::Falha vendas::leituraFalhou(const QString &tag)
{
    return soMensagem(QStringLiteral("Erro de Leitura 2 ") + tag +
                      QStringLiteral(" Cheque a Internet/Firewall, por Favor"));
}

janelas::Falha vendas::semConexao()
{
    return soMensagem(janelas::SemConexaoBanco);
}

void CadastroVendas::StringGridClick()
{
    if (m_preenchendo || StringGrid->Row() < 1)
        return;
    // The row is stored before Transfere, which takes no argument.
    Public_Chave = StringGrid->Row();
    Transfere();
}
