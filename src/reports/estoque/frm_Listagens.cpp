/*
 * Drives five one-step print windows: products of a section, categories, linked products,
 * composite products and special groupings. A constructor hands FormShow and btnImprimeClick to
 * the window base and hides the dates, as these statements take no period. A click checks the
 * store, fills an Impressao through impressaoListagem, adds one callback that sets the statement
 * and one that joins a row's fields into a string, and passes it to imprime. The two grouped
 * listings carry an Agrupa from row to row, which relies on rows arriving sorted by group. The
 * section list and the marked families are read earlier, in database steps of their own.
 */
#include "reports/estoque/frm_Listagens.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/report/ReportTemplate.h"
#include "platform/sys/Relogio.h"
#include "reports/estoque/Comum.h"
#include "reports/estoque/dados/EstoqueSql.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
const QString SemRegistros = QStringLiteral("Não existem registros para esta pesquisa.");

QString campo(const db::DbQuery &q, const char *nome)
{
    return q.FieldByName(QLatin1String(nome)).AsString();
}

// A text array for "= ANY": every element quoted, its quotes and backslashes escaped.
QString listaTexto(const QStringList &itens)
{
    // The elements a"b and c give {"a\"b","c"}, and an empty list gives {}. Backslashes are
    // doubled before quotes are escaped; the other way round, the backslash added for a quote
    // would be doubled too and the quote would end the element early.
    QStringList l;
    // Taken by value because replace() edits the string in place, and the caller's list must stay
    // as it was.
    for (QString t : itens)
        l << u'"' + t.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")) + u'"';
    return u'{' + l.join(u',') + u'}';
}

// A listing's print: its row list read on the central module into the window's own report.
janelas::Impressao impressaoListagem(const QString &modelo, const QString &faltaModelo, const QString &tagErro)
{
    // Holds only what the five listings share. The caller still has to add prepara and linha
    // before imprime, and may add variaveis or its own textoErro.
    janelas::Impressao p;
    p.modelo = modelo;
    p.atualiza = false;
    p.faltaModelo = faltaModelo;
    p.tagErro = tagErro;
    p.linhas = janelas::Linhas::Lista;
    p.relatorioProprio = true;
    p.central = true;
    return p;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------

TfrmRelProdutosSecao::TfrmRelProdutosSecao(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<QWidget>(parent, m, Qt::Window, {.umPasso = true})
{
    janelaUmPasso(
        QStringLiteral("Relatório Produtos p/ Seção - RTR015"), [this] { FormShow(); }, [this] { btnImprimeClick(); });
    estoque::enterImprime(this);
    setObjectName(QStringLiteral("frmRelProdutosSecao"));
    cmbSecao = new QComboBox(this);
    cmbSecao->setObjectName(QStringLiteral("cmbSecao"));
    auto *g = new QGridLayout;
    // The combo has to exist before this grid is filled, and the grid before montaUmPasso places
    // it in the window.
    g->addWidget(janelas::rotulo(QStringLiteral("Seção:"), this), 0, 0);
    g->addWidget(cmbSecao, 0, 1);
    g->setColumnStretch(1, 1);
    montaUmPasso(g);
    estoque::escondeDatas(this);
    resize(560, 220);
}

TfrmRelProdutosSecao::~TfrmRelProdutosSecao() = default;

// Reloads the section list on each call. The combo is cleared first, so a second showing does not
// append the same sections again.
void TfrmRelProdutosSecao::FormShow()
{
    iniciaUmPasso();
    cmbSecao->clear();
    janelas::Banco &banco = meios().banco;
    QStringList secoes;
    // The list is filled only when the step succeeds. After a failure the combo stays empty and
    // the message about missing records is not shown, so that message means the query ran and
    // found nothing.
    if (passoBanco({.local = QStringLiteral("Erro Select na tabela Categorias")},
                   [&]
                   {
                       janelas::conectaNoPasso(banco);
                       secoes = estoque::sql::secoes(banco.conexao());
                   }))
    {
        if (secoes.isEmpty())
            avisa(SemRegistros);
        cmbSecao->addItems(secoes);
    }
    // Qt selects the first entry when items are added to an empty combo; resetting the index
    // leaves no section chosen until the user picks one.
    cmbSecao->setCurrentIndex(-1);
    // Reached after success and after failure alike, so the connection is not held while the
    // window waits for the user.
    banco.Desconecta();
}

void TfrmRelProdutosSecao::btnImprimeClick()
{
    if (!checaLojaEPeriodo())
        return;
    const int loja = codigoLoja();
    const std::optional<int> lim = limite();
    // With nothing chosen the section is an empty text, and the print goes on with it rather than
    // stopping here.
    const QString secao = cmbSecao->currentIndex() < 0 ? QString() : cmbSecao->currentText();
    // Entries have the form "code - description" as built by secoes(), so the separator here must
    // match the one used there. The statement gets the part cut out of the entry, while the
    // template's Categoria variable gets the whole entry.
    const QString categoria = TFuncGerais::parteTexto(secao, QStringLiteral(" - "));
    janelas::Impressao p = impressaoListagem(
        QStringLiteral("ProdutosPorSecao.fr3"),
        QStringLiteral("ATENÇÃO: Relatório RTR015 Não Encontrado. Avise ao Suporte.\n"
                       "Relatório Produtos p/ Seção – ProdutosPorSecao.fr3"),
        QStringLiteral("Erro Select RTR015 - \"Relatório Produtos p/ Seção\" – ProdutosPorSecao.fr3"));
    // This callback refers to locals of the method, so it must not be kept or run after the method
    // returns.
    p.prepara = [&](db::DbQuery &q)
    {
        estoque::sql::produtosDaSecao(q, categoria, loja);
        // The limit goes on after the statement is set, because :LIM is a parameter of that
        // statement's text.
        estoque::limita(q, lim);
    };
    p.linha = [](const db::DbQuery &q)
    {
        // The joined row carries no field names: a value is known by its position alone, so a
        // change of order here has to be matched in the template.
        return QStringList{campo(q, "id_produto"), campo(q, "descricao"),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("venda"))),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("custunit"))),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("custmed"))),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("qtest")))}
            .join(relatorios::Separador);
    };
    p.variaveis = [&](report::Report &rel)
    {
        rel.setVariable(QStringLiteral("Categoria"), secao);
        rel.setVariable(QStringLiteral("DataFim"), relogio::hoje());
    };
    imprime(p);
}

// ---------------------------------------------------------------------------------------------------------------

TfrmRelCategorias::TfrmRelCategorias(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<QWidget>(parent, m, Qt::Window, {.umPasso = true})
{
    janelaUmPasso(
        QStringLiteral("Relatório de Categorias - RTR016"), [this] { FormShow(); }, [this] { btnImprimeClick(); });
    estoque::enterImprime(this);
    setObjectName(QStringLiteral("frmRelCategorias"));
    montaUmPasso();
    estoque::escondeDatas(this);
    // The categories statement has no row limit to bind, so the limit's controls are hidden. The
    // casts give the braced list one element type, which the loop needs.
    for (QWidget *c : {static_cast<QWidget *>(lblQuantLinhas), static_cast<QWidget *>(lblZero),
                       static_cast<QWidget *>(edtQuantLinhas)})
        c->setVisible(false);
    resize(520, 150);
}

TfrmRelCategorias::~TfrmRelCategorias() = default;

void TfrmRelCategorias::FormShow()
{
    iniciaUmPasso();
    fixaTodasAsLojas();
}

void TfrmRelCategorias::btnImprimeClick()
{
    // Only the store is checked: the dates are hidden and the statement uses neither a period nor
    // a limit.
    if (!lojaEscolhida())
        return;
    janelas::Impressao p =
        impressaoListagem(QStringLiteral("Categorias.fr3"),
                          QStringLiteral("ATENÇÃO: Relatório RT016 Não Encontrado. Avise ao Suporte.\n"
                                         "Relatório de Categorias – Categorias.fr3"),
                          QStringLiteral("Erro Select RT016 - \"Relatório de Categorias\" – Categorias.fr3"));
    p.prepara = [](db::DbQuery &q) { estoque::sql::categorias(q); };
    p.linha = [](const db::DbQuery &q)
    { return campo(q, "id_categoria") + relatorios::Separador + campo(q, "descricao"); };
    imprime(p);
}

// ---------------------------------------------------------------------------------------------------------------

TfrmRelProdutosVinculados::TfrmRelProdutosVinculados(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<QWidget>(parent, m, Qt::Window, {.umPasso = true})
{
    janelaUmPasso(
        QStringLiteral("Relatório de Produtos Vinculados/Famílias - RTR017"), [this] { FormShow(); },
        [this] { btnImprimeClick(); });
    estoque::enterImprime(this);
    setObjectName(QStringLiteral("frmRelProdutosVinculados"));
    montaUmPasso();
    estoque::escondeDatas(this);
    btnExcel->setVisible(false);
    resize(520, 170);
}

TfrmRelProdutosVinculados::~TfrmRelProdutosVinculados() = default;

void TfrmRelProdutosVinculados::FormShow()
{
    iniciaUmPasso();
    fixaTodasAsLojas();
}

// Works in two reads: first the families that have a marked member, then the products, marked or
// belonging to those families. If the first read fails, the method ends before a print is set up.
void TfrmRelProdutosVinculados::btnImprimeClick()
{
    if (!lojaEscolhida())
        return;
    // Starts with a line break because it is appended to each of the messages below, where it
    // becomes the second line.
    const QString relatorio =
        QStringLiteral("\nRT017 – Relatório de Produtos Vinculados/Famílias – ProdutosVinculados.fr3");
    const QString tag = QStringLiteral("Erro de SELECT do Relatório RT017");
    // the families that have a marked member
    QStringList familias;
    janelas::Banco &banco = meios().banco;
    if (!passoBanco(
            {.local = tag, .texto = QStringLiteral("Erro no SELECT do Relatório RT017. Avise ao Suporte.") + relatorio},
            [&]
            {
                janelas::conectaNoPasso(banco);
                familias = estoque::sql::familiasMarcadas(banco.conexao());
            }))
        return;
    janelas::Impressao p = impressaoListagem(
        QStringLiteral("ProdutosVinculados.fr3"),
        QStringLiteral("ATENÇÃO: Relatório RT017 Não Encontrado. Avise ao Suporte.") + relatorio, tag);
    // Gives the second read its own text, so the user's report of an error tells whether the
    // families or the products failed.
    p.textoErro = QStringLiteral("Erro no ARRAY-DML do Relatório RT017. Avise ao Suporte.") + relatorio;
    p.prepara = [&](db::DbQuery &q)
    {
        // With no marked family the array is {}, which "= ANY" matches with nothing, so only the
        // marked products remain.
        estoque::sql::produtosVinculados(q, listaTexto(familias));
    };
    p.linha = [](const db::DbQuery &q)
    {
        // Just the exact text "1" prints SIM; an empty or different value prints NÃO.
        return QStringList{campo(q, "id_produto"), campo(q, "descricao"), campo(q, "familia"),
                           campo(q, "grupo_familia") == u"1" ? QStringLiteral("SIM") : QStringLiteral("NÃO")}
            .join(relatorios::Separador);
    };
    imprime(p);
}

// ---------------------------------------------------------------------------------------------------------------

namespace
{
// Rows sorted by their group: the group's code (and what goes with it) only on its first row.
class Agrupa
{
public:
    // Answers whether this row opens a new group and remembers its code, so it must be called once
    // per row and in row order. Codes A, A, B give true, false, true. Unsorted codes A, B, A would
    // give true three times and print A twice.
    bool primeira(const QString &grupo)
    {
        const bool p = !m_algum || grupo != m_ultimo;
        m_algum = true;
        m_ultimo = grupo;
        return p;
    }

private:
    // Tells "no row yet" from "last group was empty". Without it a first row with an empty code
    // would equal the initial m_ultimo and not count as a first row.
    bool m_algum = false;
    QString m_ultimo;
};

// Compares the text itself, so "1" is Simples while "01" or an empty field falls through to the
// last name.
QString nomeNivel(const QString &nivel)
{
    if (nivel == u"1")
        return QStringLiteral("Simples");
    if (nivel == u"2")
        return QStringLiteral("Composto");
    return QStringLiteral("Não identificado");
}

// The code is the index into the list, so the order of the names is part of the mapping: "3" gives
// Kit, and "5" or "-1" is out of range and gives the fallback.
QString nomeTipo(const QString &tipo)
{
    static const QStringList nomes = {QStringLiteral("Produto normal"), QStringLiteral("Recarga"),
                                      QStringLiteral("Medicamento"), QStringLiteral("Kit"),
                                      QStringLiteral("Compostos")};
    // toInt returns 0 for text that is not a number; without this flag an empty type would be
    // printed as "Produto normal".
    bool ok = false;
    const int i = tipo.toInt(&ok);
    return ok && i >= 0 && i < nomes.size() ? nomes[i] : QStringLiteral("Não identificado");
}
} // namespace

TfrmRelProdutosCompostos::TfrmRelProdutosCompostos(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<QWidget>(parent, m, Qt::Window, {.umPasso = true})
{
    janelaUmPasso(
        QStringLiteral("Relatório de Produtos Compostos - RTR019"), [this] { FormShow(); },
        [this] { btnImprimeClick(); });
    estoque::enterImprime(this);
    // Matches the position of the base product's code in the joined row, counted from 0; position
    // 0 is the empty field put in front of it. The two have to change together.
    agrupaPor(1);
    setObjectName(QStringLiteral("frmRelProdutosCompostos"));
    montaUmPasso();
    estoque::escondeDatas(this);
    btnExcel->setVisible(false);
    resize(520, 170);
}

TfrmRelProdutosCompostos::~TfrmRelProdutosCompostos() = default;

void TfrmRelProdutosCompostos::FormShow()
{
    iniciaUmPasso();
    fixaTodasAsLojas();
}

void TfrmRelProdutosCompostos::btnImprimeClick()
{
    if (!lojaEscolhida())
        return;
    const std::optional<int> lim = limite();
    janelas::Impressao p = impressaoListagem(
        QStringLiteral("ProdutosCompostos.fr3"),
        QStringLiteral("ATENÇÃO: Relatório RTR019 Não Encontrado. Avise ao Suporte.\n"
                       "Relatório de Produtos Compostos – ProdutosCompostos.fr3"),
        QStringLiteral("Erro Select RTR019 - \"Relatório de Produtos Compostos\" – ProdutosCompostos.fr3"));
    p.prepara = [&](db::DbQuery &q)
    {
        estoque::sql::produtosCompostos(q);
        estoque::limita(q, lim);
    };
    // Made anew for each click, so a second print starts with no remembered group. The shared
    // pointer lets copies of the callback work on one state, and lets a lambda that is not mutable
    // change it.
    auto grupo = std::make_shared<Agrupa>();
    p.linha = [grupo](const db::DbQuery &q)
    {
        const QString base = campo(q, "id_prodbase");
        // Asked once and kept, since a second call for the same row would find its own code
        // already stored and answer false, losing the description.
        const bool primeira = grupo->primeira(base);
        // On later rows of a group the code and description become empty fields rather than being
        // dropped, so the following values keep their positions.
        return QStringList{QString(), primeira ? base : QString(),
                           primeira ? campo(q, "descprobase") : QString(), campo(q, "id_proditem"),
                           campo(q, "descricao"), estoque::numeroCurto(q.FieldByName(QStringLiteral("qtde"))),
                           nomeNivel(campo(q, "nivel")), nomeTipo(campo(q, "tipo")),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("venda")))}
            .join(relatorios::Separador);
    };
    imprime(p);
}

// ---------------------------------------------------------------------------------------------------------------

TfrmRelGrupEspeciais::TfrmRelGrupEspeciais(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<QWidget>(parent, m, Qt::Window, {.umPasso = true})
{
    janelaUmPasso(
        QStringLiteral("Relatório de Grupamentos Especiais - RTG001"), [this] { FormShow(); },
        [this] { btnImprimeClick(); });
    estoque::enterImprime(this);
    // The grouping's code is the first field of the row here, hence 0 where the composite listing
    // has 1.
    agrupaPor(0);
    setObjectName(QStringLiteral("frmRelGrupEspeciais"));
    montaUmPasso();
    estoque::escondeDatas(this);
    resize(520, 170);
}

TfrmRelGrupEspeciais::~TfrmRelGrupEspeciais() = default;

void TfrmRelGrupEspeciais::FormShow()
{
    iniciaUmPasso();
    fixaTodasAsLojas();
    // The limit is fixed at 0 and locked because the groupings statement is printed without one:
    // btnImprimeClick neither reads nor binds it.
    edtQuantLinhas->setText(QStringLiteral("0"));
    edtQuantLinhas->setEnabled(false);
}

void TfrmRelGrupEspeciais::btnImprimeClick()
{
    if (!lojaEscolhida())
        return;
    janelas::Impressao p = impressaoListagem(
        QStringLiteral("GrupEspeciais.fr3"),
        QStringLiteral("ATENÇÃO: Relatório RTG001 Não Encontrado. Avise ao Suporte.\n"
                       "Relatório de Grupamentos Especiais – GrupEspeciais.fr3"),
        QStringLiteral("Erro Select RTG001 - \"Relatório de Grupamentos Especiais\" – GrupEspeciais.fr3"));
    p.prepara = [](db::DbQuery &q) { estoque::sql::grupamentosEspeciais(q); };
    auto grupo = std::make_shared<Agrupa>();
    p.linha = [grupo](const db::DbQuery &q)
    {
        // Relies on the statement returning a grouping's products together. Its code and
        // description appear on the first product only, while the product, date and user fields
        // are filled on each row.
        const bool primeira = grupo->primeira(campo(q, "id_grespec"));
        return QStringList{primeira ? campo(q, "id_grespec") : QString(), primeira ? campo(q, "descgr") : QString(),
                           campo(q, "id_produto"), campo(q, "descproduto"), campo(q, "data_inc"),
                           campo(q, "usu_inc")}
            .join(relatorios::Separador);
    };
    imprime(p);
}
