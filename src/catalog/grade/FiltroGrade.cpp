/*
 * Turns the search conditions of the product grid into one SELECT and runs it into the model. A
 * condition's column is looked up in a fixed table and its operator in a fixed list; what passes
 * becomes statement text, while the typed value goes into a list of binds under a numbered name.
 * leGrade then sets that text on a query, binds the values by name and lets ModeloGrade copy the
 * rows. The remaining functions ask whether a product row exists or is referenced by other tables.
 */
#include "catalog/grade/FiltroGrade.h"

#include "catalog/grade/ModeloGrade.h"
#include "core/Meios.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "core/FuncoesGerais.h"

namespace catalog::grade
{
// DISTINCT ON keeps one row per product (one of its barcodes, or none). descricao_1 is the category's description.
const QString SqlGrade = QStringLiteral(
    "SELECT DISTINCT ON (id_produto) id_produto, a.descricao, b.ean, a.id_nomeproduto, f.nomeproduto, a.id_marca, "
    "g.nomemarca, a.id_unidade, h.descunidade, qtd_unidade, categoria, d.descricao AS descricao_1, cnpj_fab, "
    "c.razaosocial, perfil_fiscal, e.desc_perfil, e.icms, e.cst, e.redbc, e.fecp, e.cred_icms, benef_fiscal, cfop, "
    "nat_rec, cst_piscofins, ncm, cest, imp_gondola, controla_estoq, unidade, qtdcaixa, exporta_ecom, a.markup, "
    "a.id_cbsibs "
    "FROM produtos a "
    "LEFT OUTER JOIN ean AS b ON (b.id_prod = a.id_produto) "
    "LEFT JOIN fornecclientes AS c ON (a.cnpj_fab = c.id_cnpj) "
    "LEFT JOIN categorias AS d ON (a.categoria = d.id_categoria) "
    "LEFT JOIN perfil_fiscal AS e ON (a.perfil_fiscal = e.id_perfil_fiscal) "
    "LEFT JOIN nomeprodutos AS f ON (codigo_registro(a.id_nomeproduto) = f.id_nomeproduto) "
    "LEFT JOIN marcas AS g ON (codigo_registro(a.id_marca) = g.id_marca) "
    "LEFT JOIN unidades AS h ON (codigo_registro(a.id_unidade) = h.id_unidade) ");

// Must stay below SqlGrade in this file, since it is built from it when the program starts. Rows
// with status 0, 1 or null are listed, and status 2 (StatusExcluido) is left out. PostgreSQL
// requires the ORDER BY to begin with the DISTINCT ON column, so id_produto has to remain the
// first sort key. The literal 50 repeats LinhasPadrao; change both together.
const QString SqlPadrao =
    SqlGrade + QStringLiteral("WHERE (a.ativo < 2 OR a.ativo IS NULL) ORDER BY id_produto DESC LIMIT 50");

// The alias is needed where more than one joined table has the column: descricao exists in a and
// d, and id_marca in a and g, so without the prefix the server would refuse the name as ambiguous.
// The table is built on the first call and lives until the program ends, so references to its rows
// stay valid.
const QList<LinhaFiltro> &tabelaFiltro()
{
    static const QList<LinhaFiltro> tabela = {
        {"id_produto", "Id Produto", "N100", ""},
        {"descricao", "Descrição Produto", "C030", "a"},
        {"ean", "EAN Produto (Cód.Barras)", "A014", ""},
        {"id_nomeproduto", "Id Nome do Produto", "A007", "a"},
        {"nomeproduto", "Nome do Produto", "C030", ""},
        {"id_marca", "Id Marca", "A007", "a"},
        {"nomemarca", "Marca do Produto", "C030", ""},
        {"id_unidade", "Id Unidade", "A007", "a"},
        {"descunidade", "Descrição da Unidade", "C025", ""},
        {"qtd_unidade", "Qtd.Unidade", "N102", ""},
        {"categoria", "Categoria", "C011", ""},
        {"descricao_1", "Descrição Categoria", "C030", "d"},
        {"cnpj_fab", "CNPJ Fabricante", "A014", ""},
        {"razaosocial", "Razão Social Fabricante", "C030", ""},
        {"perfil_fiscal", "Perfil Fiscal", "N003", ""},
        {"desc_perfil", "Descrição Perfil Fiscal", "C030", ""},
        {"icms", "% ICMS", "N052", "e"},
        {"cst", "CST Produto", "A002", "e"},
        {"redbc", "% Redução Base de Cálculo", "N052", "e"},
        {"fecp", "% Fecp", "N052", "e"},
        {"cred_icms", "Dá Crédito ICMS ? Sim=1 ou Não=0", "A001", ""},
        {"benef_fiscal", "Código Benefício Fiscal", "C010", ""},
        {"cfop", "CFOP Produto", "A004", ""},
        {"nat_rec", "NAtureza da Receita", "C010", ""},
        {"cst_piscofins", "Cst Pis/Cof: 0=01 1=02 2=03 3=04 4=06 5=07 6=08 7=09 8=49  9=99", "A001", ""},
        {"ncm", "NCM", "A008", ""},
        {"cest", "CEST", "A007", ""},
        {"imp_gondola", "Imprime Gôndola? 0=Não e 1=Sim", "A001", ""},
        {"controla_estoq", "Controla Estoque? 0=Não e 1=Sim", "A001", ""},
        {"unidade", "Unidade", "C010", ""},
        {"qtdcaixa", "Qt.Embalagem", "N102", ""},
        {"exporta_ecom", "Exporta? 0=Não e 1=Sim", "N010", "a"},
    };
    return tabela;
}

// The comparison is case-sensitive. The index counts rows of tabelaFiltro, and callers must test
// for -1 before using it.
int buscaMatriz(const QString &coluna)
{
    const QList<LinhaFiltro> &t = tabelaFiltro();
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i].coluna == coluna)
            return int(i);
    return -1;
}

TipoFiltro tipoDoCodigo(const QString &codigo)
{
    // Reads up to n characters from position de, skips those that are not digits and stops at the
    // end of a short code. So "N102" gives 10 and 2, and "A014" gives 14.
    auto digitos = [&codigo](int de, int n)
    {
        int v = 0;
        for (int i = de; i < de + n && i < codigo.size(); ++i)
            if (codigo[i].isDigit())
                v = v * 10 + codigo[i].digitValue();
        return v;
    };
    TipoFiltro t;
    t.tipo = codigo.left(1);
    if (t.tipo == u"N")
    {
        t.inteiros = digitos(1, 2);
        t.decimais = digitos(3, 1);
    }
    else
        t.inteiros = digitos(1, 3);
    return t;
}

// The operator is put into the statement as text, because SQL cannot bind an operator. An addition
// to this list therefore has to be valid SQL between a column and a value.
bool operadorValido(const QString &operador)
{
    static const QStringList operadores = {"=", ">", "<", "<>", ">=", "<="};
    return operadores.contains(operador);
}

namespace
{
// A LIKE pattern for "begins with": the value's own wildcards are taken literally.
QString comecaCom(QString valor)
{
    // The backslash has to be doubled first; done last, it would also double the ones added before
    // % and _. The value 5%_A becomes 5\%\_A% and matches texts that begin with 5%_A.
    valor.replace(u'\\', QStringLiteral("\\\\"));
    valor.replace(u'%', QStringLiteral("\\%"));
    valor.replace(u'_', QStringLiteral("\\_"));
    return valor + u'%';
}

// A number as the statement takes it: digits, one minus sign and a decimal point; "0" when no digit is left.
QString numero(const QString &valor)
{
    // Testing for a digit catches texts such as a lone minus sign or point, which the server could
    // not read as a number.
    QString n = TFuncGerais::So_Numerosv(valor);
    n.replace(u',', u'.');
    bool temDigito = false;
    for (const QChar c : n)
        temDigito = temDigito || c.isDigit();
    return temDigito ? n : QStringLiteral("0");
}
} // namespace

// A condition is read by position: 0 column, 1 caption, 2 operator, 3 value, 4 type letter. For
// example descricao, "=", "arroz", "C" gives upper(a.descricao) LIKE :f1 with the bound value
// ARROZ%.
Consulta consultaFiltrada(const QList<CondicaoPesquisa> &condicoes)
{
    Consulta c;
    QStringList partes;
    for (const CondicaoPesquisa &cond : condicoes)
    {
        const int linha = buscaMatriz(cond[0]);
        if (linha < 0 || !operadorValido(cond[2]))
            continue;
        const LinhaFiltro &f = tabelaFiltro()[linha];
        // "descricao_1" is the category's "descricao"
        const QString coluna =
            (f.alias.isEmpty() ? QString() : f.alias + u'.') + f.coluna.section(QStringLiteral("_1"), 0, 0);
        // The number comes from the binds already stored, not from the position of the condition.
        // If the second of three conditions is skipped, the other two are still f1 and f2. This
        // holds because each branch below appends exactly one bind.
        const QString nome = QStringLiteral("f") + QString::number(c.binds.size() + 1);
        const QString tipo = cond[4];
        // For type C, "=" means "begins with", ignoring case, as both sides are upper-cased. With
        // another operator a C condition falls to the last branch and compares the text as typed.
        if (tipo == u"C" && cond[2] == u"=")
        {
            partes << QStringLiteral("upper(%1) LIKE :%2 ESCAPE '\\'").arg(coluna, nome);
            c.binds.append({nome, comecaCom(cond[3].toUpper())});
        }
        else if (tipo == u"N")
        {
            const QString v = numero(cond[3]);
            // A whole number keeps the column's own type (and its index); a fraction compares as numeric.
            partes << (v.contains(u'.') ? QStringLiteral("%1 %2 CAST(:%3 AS numeric)") : QStringLiteral("%1 %2 :%3"))
                          .arg(coluna, cond[2], nome);
            c.binds.append({nome, v});
        }
        else
        {
            partes << QStringLiteral("%1 %2 :%3").arg(coluna, cond[2], nome);
            c.binds.append({nome, cond[3]});
        }
    }
    c.sql = SqlGrade;
    // When no condition was accepted there is no WHERE, and the list is the newest products up to
    // LinhasPesquisa, whatever their status.
    if (!partes.isEmpty())
        c.sql += QStringLiteral("WHERE (") + partes.join(QStringLiteral(" AND ")) + QStringLiteral(") ");
    c.sql += QStringLiteral("ORDER BY id_produto DESC LIMIT ") + QString::number(LinhasPesquisa);
    return c;
}

QString textoCondicoes(const QList<CondicaoPesquisa> &condicoes)
{
    QString t;
    for (qsizetype i = 0; i < condicoes.size(); ++i)
    {
        if (i > 0)
            t += QStringLiteral("& ");
        // The text is made from the conditions as given, including those consultaFiltrada would
        // skip. A space is put before the closing quote: NCM = "2203 " followed by & and the next
        // condition.
        t +=
            condicoes[i][1] + u' ' + condicoes[i][2] + QStringLiteral(" \"") + condicoes[i][3] + QStringLiteral(" \" ");
    }
    return t;
}

// These three look-ups need one row at most, as it is enough to know that a reference exists.
const QString SqlVendas = QStringLiteral("SELECT 1 FROM vendas WHERE id_prod = :id LIMIT 1");
const QString SqlNotaItens = QStringLiteral("SELECT loja, cnpj, nota FROM nota_items WHERE id_prod = :id LIMIT 1");
const QString SqlFornecCodigos =
    QStringLiteral("SELECT cnpj, cod_fornec FROM fornec_codigos WHERE id_prod = :id LIMIT 1");
const QString SqlAltProd =
    QStringLiteral("SELECT id_produto, id_nomeproduto, id_marca, id_unidade FROM produtos WHERE id_produto = :id");

bool produtoParaAlteracao(db::DbConnection &conexao, qint64 id)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlAltProd);
    q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    q.Open();
    // Straight after Open, being at the end means that the statement returned no row.
    const bool achou = !q.Eof();
    q.Close();
    return achou;
}

Consulta consultaPadrao()
{
    return {.sql = SqlPadrao};
}

void abreConexao(db::DbConnection &conexao)
{
    if (!conexao.connected())
        conexao.open();
}

void leGrade(db::DbConnection &conexao, const Consulta &consulta, ModeloGrade &modelo)
{
    db::DbQuery q(&conexao);
    q.setSql(consulta.sql);
    // The names come from consultaFiltrada without the colon, and each must occur in the statement
    // text. The default list has no binds, so the loop does nothing for it.
    for (const auto &[nome, valor] : consulta.binds)
        q.ParamByName(nome).setValue(valor);
    q.Open();
    modelo.carrega(q);
}

std::optional<QString> primeiraReferencia(janelas::Banco &banco, const QString &comando, qint64 id)
{
    std::optional<QString> resposta;
    db::DbQuery &q = banco.compartilhada();
    // A command other than "VE" or "NF" falls to the supplier codes. As the query is shared, this
    // replaces whatever statement it held before.
    q.setSql(comando == u"VE" ? SqlVendas : comando == u"NF" ? SqlNotaItens : SqlFornecCodigos);
    q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    q.Open();
    // The optional separates "no reference" from "reference without a text to show". The note
    // number is copied out before the query is closed.
    if (!q.Eof())
        resposta = comando == u"NF" ? q.FieldByName(QStringLiteral("nota")).AsString() : QString();
    q.Close();
    return resposta;
}
} // namespace catalog::grade
