#include "receipt/xml/frm_ImpNFe.h"

#include "catalog/visao/frm_ListasProduto.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/PassoBanco.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "nfe/model/pcnNFe.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "receipt/xml/ImpNFeComum.h"
#include "receipt/xml/LeituraNota.h"
#include "receipt/xml/dados/ImpNFeSql.h"
#include "receipt/xml/frm_NotaSemCad.h"
#include "receipt/xml/frm_NotaXMLEntra.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QRadioButton>
#include <algorithm>

// The note's items matched to the catalog: the import table made anew and filled, the match read back, and the
// conference or the list of unlinked or inactive items opened.

using namespace receipt::xml;

namespace
{
const QString MsgReinicie = QStringLiteral("Reinicie a Importação do XML");

// The item rows of the import read and matched as the conference's grid: rows from 1, every row NumColGrade wide.
struct GradeImportada
{
    QList<QStringList> &linhas;
    QString Cells(int col, int row) const { return linhas[row - 1][col]; }
    void setCells(int col, int row, const QString &texto) { linhas[row - 1][col] = texto; }
};

// The registered data of every item linked to exactly one product, and its packaging correction.
void poeCasamento(GradeImportada &grade, const QList<QStringList> &matriz, const QList<int> &ligados)
{
    for (const QStringList &l : matriz)
    {
        const int r = l[16].trimmed().toInt();
        if (!ligados.contains(r))
            continue;
        grade.setCells(cIdProd, r, l[0]);
        grade.setCells(cCstPisCad, r, l[6]);
        grade.setCells(cCfopCad, r, l[5]);
        grade.setCells(cRedCad, r, l[9]);
        grade.setCells(cFecpCad, r, l[10]);
        grade.setCells(cCredIcms, r, l[11]);
        grade.setCells(cCstCad2, r, l[8]);
        grade.setCells(cCstCad, r, l[8]);
        grade.setCells(cCustAnt, r, l[2]);
        grade.setCells(cVendaCad, r, l[1]);
        grade.setCells(cNcmCad, r, l[4]);
        grade.setCells(cIcmsCad, r, l[7]);
        grade.setCells(cDescCad, r, l[12]);
        grade.setCells(cQtdCaixa, r, l[17]);
        grade.setCells(cCustOper, r, l[19]);
        const auto v = [&](int col) { return valorDecimal(TFuncGerais::So_Numerosv(grade.Cells(col, r))); };
        if (const auto e = corrigeEmbalagem(v(cCustAnt), v(cQtdCaixa), v(cTotal), v(cCustNf), v(cQtdNfe), v(cQCom)))
        {
            grade.setCells(cQtdUnd, r, textoDecimal(e->quantidade));
            grade.setCells(cCustNf, r, textoDecimal(e->custo));
        }
    }
}
} // namespace

// The note's items matched to the catalog: all linked go to the conference; any unlinked or inactive are listed.
void TfrmImpNFe::importaItens()
{
    const TNFe &nfe = DOVaNFe1().NotasFiscais()[0].NFe();
    const ItensXml itens = leItens(nfe);
    if (!itens.erro.isEmpty())
    {
        aguarde(false);
        Mensagem(itens.erro, impnfe::TituloImportacao);
        return;
    }
    const QString cnpj = fornecedores::emissorNota(TFuncGerais::So_NumerosT(m_cab.docEmitente));
    // supplier codes are kept under the registry's key
    const QString chave = fornecedores::chaveParceiro(meios().banco, meios().erros, cnpj);
    guardaCabecalho();

    const int n = int(itens.linhas.size());
    nLinhasNota = n;
    // the rows as the conference's grid takes them, matched here and handed over whole
    QList<QStringList> linhas = itens.linhas;
    for (QStringList &l : linhas)
        l.resize(NumColGrade);

    // the match: the items into a temporary table of this connection, linked by one query
    const QString tabela = ImpNFeSql::nomeTabela(TFuncGerais::GetMacAddress());
    if (!preparaTabela(tabela) || !gravaItens(tabela, linhas, chave))
        return;
    if (!casaItens(tabela))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Existem Produtos Não Cadastrados na Nota"),
                 QStringLiteral("Acesso a Dados no Banco"));
        aguarde(false);
        apagaTabela(tabela);
        QList<int> todas;
        for (int r = 1; r <= n; ++r)
            todas.append(r);
        listaSemRelacao(linhas, todas, cDescNfe);
        fecha();
        return;
    }
    if (temInativos())
    {
        Mensagem(QStringLiteral("ATENÇÃO: Existe Produto Desativado ou Excluído nessa Nota"));
        Mensagem(QStringLiteral("Pressione ENTER p/ Visualizar"));
        CriaFormInativos();
        fecha();
        return;
    }
    encaminha(tabela, cnpj, std::move(linhas));
    fecha();
}

// Before the items go in: the table of an earlier import dropped, and made anew.
bool TfrmImpNFe::preparaTabela(const QString &tabela)
{
    const QString tituloTabela = QStringLiteral("Criação de Tabela de Importação");
    if (!apagaTabela(tabela))
    {
        Mensagem(QStringLiteral("Não foi Possível Apagar TABELA, Cheque Internet / Rede"), tituloTabela);
        aguarde(false);
        fecha();
        return false;
    }
    if (!leTabela(QStringLiteral("Create"),
                  [&]
                  {
                      sql().criaTabela(tabela);
                      return true;
                  }))
    {
        Mensagem(QStringLiteral("Não foi Possível Criar Tabela, tente Novamente"), tituloTabela);
        aguarde(false);
        fecha();
        return false;
    }
    return true;
}

bool TfrmImpNFe::apagaTabela(const QString &tabela)
{
    return leTabela(QStringLiteral("Create"),
                    [&]
                    {
                        sql().apagaTabela(tabela);
                        return true;
                    });
}

// Each item's supplier code and taxable barcode, under the supplier's registry key.
bool TfrmImpNFe::gravaItens(const QString &tabela, QList<QStringList> &linhas, const QString &chave)
{
    const GradeImportada grade{linhas};
    const int n = int(linhas.size());
    QList<ItemTmp> tmp;
    tmp.reserve(n);
    const QString lj = QString::number(pLoja.toInt());
    for (int r = 1; r <= n; ++r)
        tmp.append(ItemTmp{grade.Cells(cCodForn, r).trimmed(), TFuncGerais::ZeroEsquerda(grade.Cells(cEanTrib, r).trimmed(), 14),
                    chave, lj, TFuncGerais::ZeroEsquerda(QString::number(r), 3)});
    const auto falhaTmp = [this](const db::DbError &e)
    {
        return impnfe::falhaImportacao(
            meios().erros, QStringLiteral("Erro de Conexão c/Banco Tabela TMP Cheque a Internet/Firewall, por Favor"),
            QStringLiteral("Erro Gravando Tabela TMP"), QStringLiteral("Erro Insert TMP 01 ImpNFe"), e,
            [this]
            {
                aguarde(false);
                fecha();
            });
    };
    return janelas::passoBancoPorErro(this, falhaTmp, [&] { sql().insereItens(tabela, tmp); });
}

// The match list into pMatriz_Prod; false when no item linked (or the read failed).
bool TfrmImpNFe::casaItens(const QString &tabela)
{
    QList<LinhaCasamento> casados;
    const bool casou = leTabela(QStringLiteral("TMP8"),
                                [&]
                                {
                                    casados = sql().casamento(tabela, opRd_TipoCarga0->isChecked());
                                    return !casados.isEmpty();
                                });
    pMatriz_Prod.clear();
    for (const LinhaCasamento &l : std::as_const(casados))
        pMatriz_Prod.append(QStringList{l.codigo, l.venda, l.custunit, QString(), l.ncm, l.cfop,
                             TFuncGerais::Cst_Pis(l.cstPisCofins.isEmpty() ? -1 : l.cstPisCofins.toInt()), l.icms,
                             l.cst, l.redbc, l.fecp, l.credIcms, l.descricao, l.vv, l.zz, l.codfor, l.sequencia,
                             l.qtdcaixa, l.ativo, l.custoper});
    return casou;
}

bool TfrmImpNFe::temInativos() const
{
    return std::any_of(pMatriz_Prod.cbegin(), pMatriz_Prod.cend(),
                       [](const QStringList &l) { return l[18] == u"1" || l[18] == u"2"; });
}

// Each item is judged on its own: only an item linked to exactly one product counts as linked. All linked, the
// conference opens on them; else the unlinked ones are listed.
void TfrmImpNFe::encaminha(const QString &tabela, const QString &cnpj, QList<QStringList> linhas)
{
    const int n = int(linhas.size());
    QList<int> sequencias;
    for (const QStringList &l : std::as_const(pMatriz_Prod))
        sequencias.append(l[16].trimmed().toInt());
    const QList<int> ligados = itensLigadosUmaVez(n, sequencias);
    GradeImportada grade{linhas};
    poeCasamento(grade, pMatriz_Prod, ligados);
    apagaTabela(tabela);
    if (ligados.size() == n)
    {
        fechaConsultaCompartilhada(meios().banco);
        TFormBase::meios().banco.Desconecta();
        aguarde(false);
        TfrmNotaXMLEntra conf(importacao(cnpj, std::move(linhas)), this, m_faces);
        ui::execModal(&conf);
        return;
    }
    Mensagem(QStringLiteral("ATENÇÃO: Existem Produtos Não Cadastrados na Nota"), QStringLiteral("Acesso a Dados no Banco"));
    Mensagem(QStringLiteral("CUIDADO: Itens Presentes no XML Importado s/Relação serão exibidos"),
             impnfe::TituloImportacao);
    QList<int> semRelacao;
    for (int r = 1; r <= n; ++r)
        if (!ligados.contains(r))
            semRelacao.append(r);
    listaSemRelacao(linhas, semRelacao, cDescCad);
}

// The items that link to no product, as the note has them, with the description of the given column.
void TfrmImpNFe::listaSemRelacao(QList<QStringList> &linhas, const QList<int> &quais, int colDescricao)
{
    const GradeImportada grade{linhas};
    pMatriz_Prod.clear();
    for (int r : quais)
        pMatriz_Prod.append(QStringList{grade.Cells(cCodForn, r), QStringLiteral("  ") + grade.Cells(cEanTrib, r),
                             u' ' + grade.Cells(colDescricao, r), u' ' + grade.Cells(cVlUnit, r),
                             u' ' + grade.Cells(cQtdNfe, r), u' ' + grade.Cells(cTotal, r)});
    CriaBform(int(pMatriz_Prod.size()));
    Mensagem(MsgReinicie, impnfe::TituloImportacao);
}

void TfrmImpNFe::CriaBform(int nImportados)
{
    TfrmNotaSemCad w({.lojaIndice = cmb_Loja->currentIndex(),
                      .cnpj = TFuncGerais::completaZerosEsquerda(TFuncGerais::So_NumerosT(edt_Cnpj->text()), 14),
                      .total = edt_TotalNota->text(),
                      .cabecalho = m_cab,
                      .itens = pMatriz_Prod.mid(0, nImportados)},
                     this, m_faces);
    ui::execModal(&w);
}

void TfrmImpNFe::CriaFormInativos()
{
    QList<TfrmInativos::Item> itens;
    for (const QStringList &l : std::as_const(pMatriz_Prod))
        if (l[18] == u"1" || l[18] == u"2")
            itens.append({.id = l[0], .descricao = l[12], .excluido = l[18] == u"2"});
    TfrmInativos w(itens, this, m_faces);
    ui::execModal(&w);
}
