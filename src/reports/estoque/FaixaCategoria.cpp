/*
 * Gives a report window its pair of category fields and checks them before printing. The
 * constructor creates the controls on the window, `monta` places them in the grid, the look-up
 * buttons fill them through `escolhe`, and `confere` validates the store and the range and returns
 * the store's code. A separate helper loads the report template and sets its store variables.
 */
#include "reports/estoque/FaixaCategoria.h"

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/RelatorioImpressao.h"
#include "platform/report/Report.h"
#include "registries/categorias/frm_ConsCategorias.h"
#include "reports/estoque/Comum.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

namespace estoque
{
namespace
{
const QString NotaConsulta = QStringLiteral("Pressione o Botão de Consulta p/Selecionar um Setor");
} // namespace

// The click handlers keep `this`, so the object must stay at the same address for as long as the
// window can deliver clicks; a copy would not receive the choices.
FaixaCategoria::FaixaCategoria(TFormBase *janela, QWidget *seguinte) : m_janela(janela)
{
    // The pointers are taken by reference, so one routine creates and assigns the members of both
    // ends of the range.
    const auto par = [janela](QLineEdit *&codigo, QLineEdit *&descricao, QToolButton *&botao, const char *nome)
    {
        codigo = new QLineEdit(janela);
        TFormBase::setMaxLength(codigo, 11);
        codigo->setFixedWidth(100);
        // Disabled against typing: the text comes from the look-up through `escolhe`.
        codigo->setEnabled(false);
        descricao = new QLineEdit(janela);
        descricao->setEnabled(false);
        botao = new QToolButton(janela);
        botao->setText(QStringLiteral("..."));
        botao->setObjectName(QLatin1String(nome));
    };
    par(edt_Categoria, edt_DescCategoria, btn1, "btn1");
    par(edt_Categoria2, edt_DescCategoria2, btn2, "btn2");
    edt_Categoria->setObjectName(QStringLiteral("edt_Categoria"));
    edt_Categoria2->setObjectName(QStringLiteral("edt_Categoria2"));
    QObject::connect(btn1, &QToolButton::clicked, janela, [this] { escolhe(true); });
    QObject::connect(btn2, &QToolButton::clicked, janela, [this] { escolhe(false); });
    // the categories before what follows them
    QWidget::setTabOrder(btn2, seguinte);
}

// Takes five rows and three columns. Starting at row 2, the note lands on row 6 and 7 is returned
// for the caller's next control.
int FaixaCategoria::monta(QGridLayout *g, int linha) const
{
    g->addWidget(janelas::rotulo(QStringLiteral("Categoria Inicial"), m_janela), linha, 0, 1, 3);
    g->addWidget(btn1, linha + 1, 0);
    g->addWidget(edt_Categoria, linha + 1, 1);
    g->addWidget(edt_DescCategoria, linha + 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Categoria Final"), m_janela), linha + 2, 0, 1, 3);
    g->addWidget(btn2, linha + 3, 0);
    g->addWidget(edt_Categoria2, linha + 3, 1);
    g->addWidget(edt_DescCategoria2, linha + 3, 2);
    g->addWidget(janelas::rotulo(NotaConsulta, m_janela), linha + 4, 0, 1, 3);
    g->setColumnStretch(2, 1);
    return linha + 5;
}

void FaixaCategoria::escolhe(bool primeira) const
{
    // With no result, the empty default clears both code and description, so an earlier choice
    // does not survive and `confere` will refuse the range.
    const auto c = consulta::abre<TfrmConsCategorias>(m_janela, m_janela->meios()).value_or(CategoriaConsultada{});
    (primeira ? edt_Categoria : edt_Categoria2)->setText(c.categoria);
    (primeira ? edt_DescCategoria : edt_DescCategoria2)->setText(c.descricao);
}

std::optional<QString> FaixaCategoria::confere(QComboBox *lojas) const
{
    // The checks run store, presence, order; the first that fails shows its message, moves the
    // focus and ends the check.
    if (lojas->currentIndex() < 0)
    {
        m_janela->Mensagem(QStringLiteral("Informe a Loja"), QStringLiteral("Loja"));
        lojas->setFocus();
        return std::nullopt;
    }
    // the look-up closed without a choice leaves its blank mask: no category
    if (categoriaVazia(edt_Categoria->text()) || categoriaVazia(edt_Categoria2->text()))
    {
        m_janela->Mensagem(QStringLiteral("Informe a Categoria"), QStringLiteral("Categoria"));
        edt_Categoria->setFocus();
        return std::nullopt;
    }
    // This compares text, not numbers, so it relies on groups of equal width: "02.10" follows
    // "02.09", but "10" would come before "9". Equal codes pass and select a single category.
    if (edt_Categoria->text() > edt_Categoria2->text())
    {
        m_janela->Mensagem(QStringLiteral("Categoria Final deve ser Superior a Inicial"), QStringLiteral("Categoria"));
        edt_Categoria->setFocus();
        return std::nullopt;
    }
    // The item's text must begin with the two-character store code; an item starting with "03"
    // returns "03".
    return lojas->currentText().left(2);
}

bool carregaModelo(TFormBase *janela, report::Report &rel, const QString &caminho, const QString &loja,
                   const QString &tituloFalta)
{
    // On failure the variables are left unset and the caller must not go on to print.
    if (!rel.loadFromFile(caminho))
    {
        janela->Mensagem(relatorios::FaltaModelo, tituloFalta);
        return false;
    }
    rel.setVariable(QStringLiteral("Loja"), loja);
    rel.setVariable(QStringLiteral("Cliente"), loja);
    return true;
}
} // namespace estoque
