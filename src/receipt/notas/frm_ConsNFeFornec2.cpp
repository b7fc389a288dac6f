#include "receipt/notas/frm_ConsNFeFornec2.h"

#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"
#include "receipt/notas/ItensDevolucao.h"
#include "receipt/notas/dados/NotasRecebidasSql.h"

#include <QLineEdit>

using namespace receipt::notas;

TfrmConsNFeFornec2 *frmConsNFeFornec2 = nullptr;

TfrmConsNFeFornec2::TfrmConsNFeFornec2(QWidget *parent) : TConsNFeFornecBase(parent)
{
    setObjectName(QStringLiteral("frmConsNFeFornec2"));
    StringGrid1->setColCount(3);
    StringGrid1->setRowCount(1);
    FormCreate();
}

TfrmConsNFeFornec2::~TfrmConsNFeFornec2()
{
    if (frmConsNFeFornec2 == this)
        frmConsNFeFornec2 = nullptr;
}

QList<int> TfrmConsNFeFornec2::larguras() const
{
    return {190, 70, 70, 70, 240, 70, 70, 80};
}

QString TfrmConsNFeFornec2::BuscaSql(const QString &lOperacao)
{
    if (lOperacao != u"NFeItens")
        return TConsNFeFornecBase::BuscaSql(lOperacao);
    const QString Erro = QStringLiteral("ERR.");
    if (m_chave.isEmpty())
        return Erro;
    AtivaAguarde();
    db::DbQuery q;
    if (!abreConsulta(q, [this](db::DbQuery &c) { preparaItensBonificacao(c, m_chave); }))
    {
        Mensagem(QStringLiteral("Sem Conexão com Banco de Dados"), QStringLiteral("Conexão com Banco"));
        DesAtivaAguarde();
        return Erro;
    }
    if (q.IsEmpty())
    {
        DesAtivaAguarde();
        return Erro;
    }
    int n = 0;
    try
    {
        for (; !q.Eof(); q.Next())
        {
            StringGrid1->setRows(n, {q.FieldByName(QStringLiteral("id_prod")).AsString(),
                                     textoCampo(q.FieldByName(QStringLiteral("qtd_entrada"))),
                                     textoCampo(q.FieldByName(QStringLiteral("custunit")))});
            ++n;
            StringGrid1->setRowCount(n + 1);
        }
    }
    catch (const db::DbError &e)
    {
        erroLeitura(e, lOperacao, n);
        DesAtivaAguarde();
        return Erro;
    }
    DesAtivaAguarde();
    return QStringLiteral("OK");
}

void TfrmConsNFeFornec2::Grid_ItemDblClick()
{
    const int row = Grid_Item->Row();
    if (lojaDaLinha(row) == 0)
        return;
    if (!Confirma(QStringLiteral("Deseja Selecionar Itens dessa Nota ?")))
    {
        close();
        return;
    }
    m_chave = chaveNota(row);
    edt_ChaveNFe->setText(Grid_Item->Cells(4, row));
    BuscaSql(QStringLiteral("NFeItens"));
    close();
}
