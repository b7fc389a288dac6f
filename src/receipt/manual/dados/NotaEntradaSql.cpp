#include "receipt/manual/dados/NotaEntradaSql.h"

#include "core/Data_Module1R.h"
#include "receipt/relatorios/dados/RelatoriosSql.h"

namespace receipt::manual
{
namespace
{
const QString SqlFornecedor =
    QStringLiteral("SELECT id_cnpj, inscricao, razaosocial, fantasia, tip_icms, endereco, tipo_id, crt, estado, "
                   "cd_despesa FROM fornecclientes WHERE id_cnpj = chave_parceiro(:cnpj)");
const QString SqlNota =
    QStringLiteral("SELECT id_nf, tpnf, loja, cnpj, nota, serie, modelo, emissao, recebimento, dtdg, hora_dg "
                   "FROM nota WHERE id_nf = :id_nf");
const QString SqlProduto = QStringLiteral(
    "SELECT p.id_produto, p.descricao, p.familia, p.grupo_familia, p.imp_gondola, p.controla_estoq, p.venda_padrao, "
    "p.tipo_produto, p.espec_produto, p.ncm, p.cest, p.origem, p.perfil_fiscal, p.benef_fiscal, p.cfop, p.mod_bcst, "
    "p.icms, p.red_icms, p.icms_st, p.red_st, p.mva, p.fecp, p.nivel, p.cst_piscofins, p.nat_rec, p.cst_30_90, "
    "e.venda, e.custunit FROM produtos p JOIN prodext e ON e.id_prod = p.id_produto AND e.id_loja = :loja "
    "WHERE p.id_produto = :id");
const QString SqlPerfil =
    QStringLiteral("SELECT id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms, exporta, mod_bc "
                   "FROM perfil_fiscal WHERE id_perfil_fiscal = :id");
const QString SqlCfop = QStringLiteral("SELECT id_cfop, desccfop FROM cfop WHERE id_cfop = :codigo");
const QString SqlNcm = QStringLiteral("SELECT id_ncm, descncm FROM ncm WHERE id_ncm = :codigo");

// Runs the query already set; answers whether a row came, leaving it open.
bool temLinha(db::DbQuery &q)
{
    q.Open();
    if (q.Eof())
    {
        q.Close();
        return false;
    }
    return true;
}
} // namespace

std::optional<Fornecedor> NotaEntradaSql::fornecedor(const QString &cnpj)
{
    m_q.setSql(SqlFornecedor);
    m_q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    if (!temLinha(m_q))
        return std::nullopt;
    const auto f = [this](int c) { return m_q.Fields(c).AsString(); };
    Fornecedor out{f(0), f(1), f(2), f(3), f(4), f(5), f(6), int(m_q.Fields(7).AsInteger()), f(8), f(9)};
    m_q.Close();
    return out;
}

std::optional<NotaGravada> NotaEntradaSql::nota(const QString &idNf)
{
    m_q.setSql(SqlNota);
    m_q.ParamByName(QStringLiteral("id_nf")).setAsString(idNf);
    if (!temLinha(m_q))
        return std::nullopt;
    NotaGravada out{m_q.Fields(0).AsString(), m_q.Fields(9).AsString()};
    m_q.Close();
    return out;
}

std::optional<ProdutoNota> NotaEntradaSql::produto(qint64 id, int loja)
{
    m_q.setSql(SqlProduto);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    if (!temLinha(m_q))
        return std::nullopt;
    const auto f = [this](int c) { return m_q.Fields(c).AsString(); };
    ProdutoNota out;
    out.id = f(0);
    out.descricao = f(1);
    out.ncm = f(9);
    out.cest = f(10);
    out.perfilFiscal = int(m_q.Fields(12).AsInteger());
    out.cfop = f(14);
    out.cstPisCofins = m_q.Fields(23).IsNull() ? -1 : int(m_q.Fields(23).AsInteger());
    out.venda = m_q.Fields(26).AsCurrency();
    out.custUnit = m_q.Fields(27).AsCurrency();
    m_q.Close();
    return out;
}

std::optional<PerfilFiscal> NotaEntradaSql::perfil(int id)
{
    m_q.setSql(SqlPerfil);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    if (!temLinha(m_q))
        return std::nullopt;
    PerfilFiscal out{m_q.Fields(2).AsCurrency(), m_q.Fields(4).AsCurrency(), m_q.Fields(5).AsCurrency(),
                     m_q.Fields(3).AsString(), int(m_q.Fields(6).AsInteger())};
    m_q.Close();
    return out;
}

std::optional<QString> NotaEntradaSql::descricao(const QString &sql, const QString &codigo)
{
    m_q.setSql(sql);
    m_q.ParamByName(QStringLiteral("codigo")).setAsString(codigo);
    if (!temLinha(m_q))
        return std::nullopt;
    const QString out = m_q.Fields(1).AsString();
    m_q.Close();
    return out;
}

std::optional<QString> NotaEntradaSql::cfop(const QString &codigo)
{
    return descricao(SqlCfop, codigo);
}

std::optional<QString> NotaEntradaSql::ncm(const QString &codigo)
{
    return descricao(SqlNcm, codigo);
}

void abreNotaItens(TDataModule1R &relatorios, const QString &idNf)
{
    db::DbQuery &q = relatorios.Qry1;
    q.Close();
    receipt::relatorios::preparaNotaItens(q, idNf);
    q.Open();
}
} // namespace receipt::manual
