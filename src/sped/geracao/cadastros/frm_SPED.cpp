/*
 * Loads, edits and saves one row of SPED account settings through a grid built from a table in the
 * code. kLinhas ties each kind to its columns and field names; colunas() and campos() turn it into
 * two lists that agree position by position, and text travels to and from the database by that
 * index alone. FormShow locks the fields, checks the profile and calls Transfere; btnEditarClick
 * keeps the row's earlier state in m_antes and opens the fields; btnSalvarClick writes the texts
 * together with m_antes; btnDesfazClick drops m_antes and reads again.
 */
#include "sped/geracao/cadastros/frm_SPED.h"

#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "sped/geracao/cadastros/dados/CadastrosSpedSql.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>

const QString TfrmSPED::Titulo = QStringLiteral("Contas SPED de contribuições");

namespace
{
struct Linha
{
    const char *rotulo;
    const char *conta, *padrao, *nivel;       // columns
    const char *edtConta, *edtPadrao, *edtNv; // fields
};

// The order here fixes the order of tipos, the place on screen and the account columns; campos()
// uses one index for both lists, so they must stay parallel. A new kind also needs its level in
// kNiveis, or that field would be neither read nor saved.
const Linha kLinhas[] = {
    {"Merc. para revenda:", "cc_merc", "pp_merc", "nvmerc", "edtMercRevendaCC", "edtMercRevendaCP", "edtN1"},
    {"Matéria prima:", "cc_matpr", "pp_matpr", "nvmatpr", "edtMateriaPrimaCC", "edtMateriaPrimaCP", "edtN2"},
    {"Embalagem:", "cc_embal", "pp_embal", "nvembal", "edtEmbalagemCC", "edtEmbalagemCP", "edtN3"},
    {"Produto em processo:", "cc_proces", "pp_proces", "nvproces", "edtProdProcessoCC", "edtProdProcessoCP", "edtN4"},
    {"Produto acabado:", "cc_prodaca", "pp_prodaca", "nvprodac", "edtProdAcabadoCC", "edtProdAcabadoCP", "edtN5"},
    {"Sub produto:", "cc_subprod", "pp_subprod", "nvsubpro", "edtSubProdutoCC", "edtSubProdutoCP", "edtN6"},
    {"Produto intermediário:", "cc_prodint", "pp_prodint", "nvprodin", "edtProdutoInterCC", "edtProdutoInterCP", "edtN7"},
    {"Uso e consumo:", "cc_consumo", "pp_consumo", "nvconsum", "edtUsoConsumoCC", "edtUsoConsumoCP", "edtN8"},
    {"Ativo imobilizado:", "cc_ativo", "pp_ativo", "nvativo", "edtAtivoImobCC", "edtAtivoImobCP", "edtN9"},
    {"Serviços:", "cc_serv", "pp_serv", "nvserv", "edtServicosCC", "edtServicosCP", "edtN10"},
    {"Outros insumos:", "cc_outrins", "pp_outrins", "nvoutro", "edtOutrosInsCC", "edtOutrosInsCP", "edtN11"},
    {"Despesas energia elétrica:", "cc_luz", "pp_luz", "nvluz", "edtDespEnergElCC", "edtDespEnergElCP", "edtNV1"},
    {"Despesas comunicações:", "cc_comu", "pp_comu", "nvcomu", "edtDespComuniCC", "edtDespComuniCP", "edtNV2"},
    {"Telecomunicações:", "cc_tele", "pp_tele", "nvtele", "edtTelecomCC", "edtTelecomCP", "edtNV4"},
    {"Despesas gás:", "cc_gas", "pp_gas", "nvgas", "edtDespGasCC", "edtDespGasCP", "edtNV5"},
    {"Despesas água:", "cc_agua", "pp_agua", "nvagua", "edtAguaCC", "edtAguaCP", "edtNV6"},
    {"Despesas aluguel:", "cc_alug", "pp_alug", "nvalug", "edtDespAluCC", "edtDespAluCP", "edtNV7"},
    {"Despesas serviço:", "cc_servi", "pp_servi", "nvservi", "edtDespServCC", "edtDespServCP", "edtNV8"},
    {"Compras merc. revenda:", "cc_comp", "pp_comp", "nvcomp", "edtComMercRevCC", "edtComMercRevCP", "edtNV9"},
};
constexpr int kEsquerda = 11;

// The level columns follow the account pairs in the table, and in a different order than the kinds.
const char *const kNiveis[] = {"nvmerc", "nvmatpr", "nvembal", "nvproces", "nvprodac", "nvsubpro", "nvprodin",
                               "nvconsum", "nvativo", "nvserv", "nvoutro", "nvluz", "nvgas", "nvcomu", "nvtele",
                               "nvagua", "nvalug", "nvservi", "nvcomp"};

// Account pairs first, levels after: 19 x 2 + 19 = 57 names. Gas is entry 14 in kLinhas, so its
// accounts sit at 28 and 29, while its level is entry 12 in kNiveis and sits at 38 + 12 = 50.
QStringList colunas()
{
    QStringList c;
    for (const Linha &l : kLinhas)
        c << QString::fromLatin1(l.conta) << QString::fromLatin1(l.padrao);
    for (const char *n : kNiveis)
        c << QString::fromLatin1(n);
    return c;
}

const QString LugarErro = QStringLiteral("Erro Select frm_SPED, SPED");
} // namespace

TfrmSPED::TfrmSPED(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m)
    : TCrudPadrao(parent, m), m_faces(m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmSPED"));
    setWindowTitle(Titulo);
    auto *notas = new QVBoxLayout;
    notas->addWidget(janelas::rotulo(QStringLiteral("Contas deverão ser analíticas"), this));
    notas->addWidget(
        janelas::rotulo(QStringLiteral("Conta padrão é a conta correlacionada ao plano de contas referenciado. RFB."), this));
    layoutPrincipal()->addLayout(notas);
    auto *corpo = new QGridLayout;
    corpo->setHorizontalSpacing(6);
    layoutPrincipal()->addLayout(corpo);
    QList<CampoCrud> tabela;
    const auto edit = [this, &tabela](const char *nome, int largura, int caracteres)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        // Room for the given count of zeros in the current font plus 14 pixels: with a zero 8
        // pixels wide, 16 characters give 142.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * caracteres + 14);
        // the row is only altered: nothing is emptied
        tabela.append({.widget = e, .limite = largura, .limpa = false});
        return e;
    };
    for (int metade = 0; metade < 2; ++metade)
    {
        // The halves start five grid columns apart: a label, three fields and the gap in column 4.
        // The second half has its headings in 6 to 8.
        const int col = metade * 5;
        corpo->addWidget(janelas::rotulo(QStringLiteral("Conta contábil"), this), 0, col + 1);
        corpo->addWidget(janelas::rotulo(QStringLiteral("Conta padrão"), this), 0, col + 2);
        corpo->addWidget(janelas::rotulo(QStringLiteral("Nível"), this), 0, col + 3);
    }
    corpo->setColumnMinimumWidth(4, 18);
    for (int i = 0; i < int(std::size(kLinhas)); ++i)
    {
        const Linha &l = kLinhas[i];
        const int col = i < kEsquerda ? 0 : 5;
        const int lin = 1 + (i < kEsquerda ? i : i - kEsquerda);
        // Braces evaluate left to right, so tabela receives account, standard account and level in
        // that order. The 15 and 1 become the field's limite; the 16 and 2 only size it on screen.
        Tipo t{edit(l.edtConta, 15, 16), edit(l.edtPadrao, 15, 16), edit(l.edtNv, 1, 2)};
        corpo->addWidget(janelas::rotulo(QString::fromUtf8(l.rotulo), this), lin, col, Qt::AlignRight);
        corpo->addWidget(t.conta, lin, col + 1);
        corpo->addWidget(t.padrao, lin, col + 2);
        corpo->addWidget(t.nivel, lin, col + 3);
        tipos << t;
    }
    defineCampos(tabela);
    // Down the left half, then down the right half.
    QWidget *anterior = nullptr;
    // Within a row the order is account, standard account, level. The first field has no
    // predecessor, so 57 fields take 56 links.
    for (const Tipo &t : std::as_const(tipos))
        for (QWidget *w : {static_cast<QWidget *>(t.conta), static_cast<QWidget *>(t.padrao),
                           static_cast<QWidget *>(t.nivel)})
        {
            if (anterior)
                setTabOrder(anterior, w);
            anterior = w;
        }
    layoutPrincipal()->addStretch();
    FormCreate();
}

TfrmSPED::~TfrmSPED() = default;

// A level is found by comparing its column name with kLinhas, since kNiveis has its own order:
// nvgas is entry 12 there but leads to tipos[14]. A name in kNiveis that kLinhas lacks would add
// no field and shift the later ones out of step with colunas().
QList<QLineEdit *> TfrmSPED::campos() const
{
    QList<QLineEdit *> c;
    for (const Tipo &t : tipos)
        c << t.conta << t.padrao;
    for (const char *n : kNiveis)
        for (int i = 0; i < int(std::size(kLinhas)); ++i)
            if (qstrcmp(kLinhas[i].nivel, n) == 0)
                c << tipos[i].nivel;
    return c;
}

// Looks the field up by object name, giving null when there is none. Close names differ: edtN5 is
// the level of "Produto acabado", edtNV5 that of "Despesas gás".
QLineEdit *TfrmSPED::campo(const QString &nome) const
{
    return findChild<QLineEdit *>(nome);
}

// The close() in FormShow also comes through here, so a refused user's window lets go of the
// connection too.
void TfrmSPED::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}

void TfrmSPED::FormShow()
{
    CoordenaBotoes(janelas::Estado::Repouso);
    pBotao = janelas::Estado::Repouso;
    Desabilita();
    // The rights come first: a refused user never sees the accounts.
    if (!meios().acessos.AcessoPerfil(objectName(), Titulo))
    {
        close();
        return;
    }
    Transfere();
}

void TfrmSPED::FormClose()
{
    soltaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
}

void TfrmSPED::Desabilita()
{
    // The base goes first, so whatever it does to these two buttons, both end up off.
    TCrudPadrao::Desabilita();
    btnNovo->setEnabled(false);
    btnDeletar->setEnabled(false);
}

void TfrmSPED::Habilita()
{
    TCrudPadrao::Habilita();
    btnNovo->setEnabled(false);
    btnDeletar->setEnabled(false);
}

// Value i of the row goes to field i of campos(). value() gives an empty text for a missing column
// instead of failing, and with no row the fields keep what they show.
void TfrmSPED::Transfere()
{
    if (!janelas::conecta(this))
        return;
    QList<QStringList> linhas;
    janelas::passoBanco(this, {.local = LugarErro, .desconecta = false},
                        [&] { linhas = sped::geracao::CadastrosSpedSql(meios().banco.conexao()).contas(colunas()); });
    const QList<QLineEdit *> c = campos();
    for (const QStringList &l : std::as_const(linhas))
        for (int i = 0; i < c.size(); ++i)
            c[i]->setText(l.value(i));
    meios().banco.Desconecta();
}

void TfrmSPED::btnNovoClick()
{
}

void TfrmSPED::btnEditarClick()
{
    TCrudPadrao::btnEditarClick();
    // The earlier state is taken before the fields open; gravaContas later receives it with the
    // new texts.
    sped::geracao::CadastrosSpedSql::antesContas(m_faces.alteracoes, colunas(), m_antes);
    MudaEstado(janelas::Estado::Altera);
    Habilita();
}

void TfrmSPED::btnSalvarClick()
{
    if (pBotao != janelas::Estado::Altera)
        return;
    if (!janelas::conecta(this))
        return;
    ResultadoLog resultado;
    // Collected in campos() order to pair with colunas(); a mismatch would write an account into
    // another column.
    QStringList valores;
    for (const QLineEdit *e : campos())
        valores << e->text();
    // The early returns from here on leave m_antes and the alteration state untouched, so the user
    // can correct and save again.
    if (!janelas::passoBanco(this, {.local = LugarErro},
                             [&]
                             {
                                 resultado = sped::geracao::CadastrosSpedSql(meios().banco.conexao())
                                                 .gravaContas(m_faces.alteracoes, colunas(), valores, m_antes);
                             }))
        return;
    if (resultado.nada())
    {
        // The row comes with the database; without it nothing was saved and the user must know.
        Mensagem(QStringLiteral("Registro das contas SPED não encontrado: nada foi gravado."), QStringLiteral("Contas SPED"));
        meios().banco.Desconecta();
        return;
    }
    if (!resultado)
    {
        // the change log refused its rows and took the accounts back with it
        Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), QStringLiteral("Contas SPED"));
        meios().banco.Desconecta();
        return;
    }
    m_antes = {};
    Mensagem(QStringLiteral("Contas SPED atualizadas com sucesso."), QStringLiteral("Contas SPED"));
    TCrudPadrao::btnSalvarClick();
    MudaEstado(janelas::Estado::Repouso);
    Desabilita();
    fechaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
}

void TfrmSPED::btnDesfazClick()
{
    // The row is read again, so nothing unsaved stays on screen.
    TCrudPadrao::btnDesfazClick();
    m_antes = {};
    MudaEstado(janelas::Estado::Repouso);
    Desabilita();
    Transfere();
}
