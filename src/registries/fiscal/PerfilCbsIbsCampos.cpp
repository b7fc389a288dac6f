/*
 * Builds the profile fields over a window's own grid, loads the profiles into that grid and copies
 * a chosen row back into the fields. The window calls criaCampos first, since it creates the
 * widgets and stores the grid that the other methods use, and ligaCampos after it. Rows travel as
 * text, and the column order ties together the titles, the loaded rows and TomaLinha.
 */
#include "registries/fiscal/PerfilCbsIbsCampos.h"

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "registries/fiscal/Comum.h"
#include "registries/fiscal/dados/FiscalSql.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <utility>

using namespace janelas;

namespace
{
// Counts the title row too, so a short list still shows nine data rows.
constexpr int LinhasMinimas = 10;
constexpr int LimiteDescricao = 750;
} // namespace

// Keeps the pointers only; m_grade stays null until criaCampos.
PerfilCbsIbsCampos::PerfilCbsIbsCampos(TFormBase *janela, const QString &local) : m_janela(janela), m_local(local)
{
}

QGridLayout *PerfilCbsIbsCampos::criaCampos(::StringGrid *grade)
{
    m_grade = grade;
    m_janela->setWindowTitle(QStringLiteral("Perfil Fiscal IBS / CBS"));
    m_janela->resize(1000, 600);
    const auto edit = [this](int limite)
    {
        // The window is the parent, so Qt deletes the fields with it and this class has no
        // clean-up to do.
        auto *e = new QLineEdit(m_janela);
        TFormBase::setMaxLength(e, limite);
        return e;
    };
    edtId = edit(0);
    edtId->setReadOnly(true);
    edtCst = edit(3);
    edtClass = edit(6);
    TFormBase::setNumbersOnly(edtCst);
    TFormBase::setNumbersOnly(edtClass);
    edtPerCbs = edit(7);
    edtRedCbs = edit(7);
    edtEfetCbs = edit(7);
    edtPerIs = edit(7);
    edtIbsMun = edit(7);
    edtRedIbsMun = edit(7);
    edtEfetIbsMun = edit(7);
    edtPerSuf = edit(7);
    edtRedSuf = edit(7);
    edtEfetSuf = edit(7);
    MemoDesc = new QPlainTextEdit(m_janela);
    MemoDesc->setMaximumHeight(70);

    auto *campos = new QGridLayout;
    campos->setHorizontalSpacing(8);
    const auto poe = [&](const char *texto, QWidget *w, int linha, int coluna)
    {
        campos->addWidget(rotulo(QString::fromUtf8(texto), m_janela), linha * 2, coluna);
        campos->addWidget(w, linha * 2 + 1, coluna);
    };
    poe("Id", edtId, 0, 0);
    poe("CST", edtCst, 0, 1);
    poe("Classificação", edtClass, 0, 2);
    poe("% CBS", edtPerCbs, 0, 3);
    poe("% Red.CBS", edtRedCbs, 0, 4);
    poe("Alíq.Efetiva CBS", edtEfetCbs, 0, 5);
    poe("% IS", edtPerIs, 0, 6);
    poe("% IBS Mun", edtIbsMun, 1, 0);
    poe("% Red. IBS Mun", edtRedIbsMun, 1, 1);
    poe("Alíq.Efetiva IBS Mun", edtEfetIbsMun, 1, 2);
    poe("% IBS Suf.", edtPerSuf, 1, 3);
    poe("% Red. IBS Suf.", edtRedSuf, 1, 4);
    poe("Alíq.Efetiva IBS Suf", edtEfetSuf, 1, 5);
    campos->addWidget(rotulo(QStringLiteral("Descrição"), m_janela), 4, 0);
    // Spans the seven columns, 0 to 6, that the first line of fields uses.
    campos->addWidget(MemoDesc, 5, 0, 1, 7);

    // the registries' grid: grey-blue, its scroll bar always shown
    grade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = grade->palette();
    pal.setColor(QPalette::Base, QColor(191, 205, 219));
    grade->setPalette(pal);
    // Thirteen columns for the line edits plus the description, column 13. Adding a field means
    // changing this count, the titles and TomaLinha together.
    grade->setColCount(14);
    grade->setFixedCols(1);
    TFuncGerais::DesenhaGrid(*grade);
    TFuncGerais::LimpaGrid(*grade, LinhasMinimas);
    montaTitulos(grade, {{" Id", 65},
                         {" Cst", 55},
                         {" Class.", 60},
                         {" % CBS", 60},
                         {" Red.CBS", 60},
                         {" Efet.CBS", 60},
                         {" % IS", 60},
                         {" % Mun", 60},
                         {" Red.Mun", 60},
                         {" Efet.Mun", 60},
                         {" % IBS Suf", 60},
                         {" Red.Suf", 60},
                         {" Efet.Suf", 60},
                         {" Descrição", 80}});
    grade->horizontalHeader()->setStretchLastSection(true);
    return campos;
}

void PerfilCbsIbsCampos::ligaCampos()
{
    // QPlainTextEdit has no length limit of its own, so longer text is cut here. setPlainText
    // fires textChanged again, but 750 characters are not above the limit, so the second pass
    // stops.
    QObject::connect(MemoDesc, &QPlainTextEdit::textChanged, m_janela,
                     [this]
                     {
                         if (MemoDesc->toPlainText().size() > LimiteDescricao)
                             MemoDesc->setPlainText(MemoDesc->toPlainText().left(LimiteDescricao));
                     });
    m_janela->OnExit<TFormBase>(edtCst, &TFormBase::RotZer);
    m_janela->OnExit<TFormBase>(edtClass, &TFormBase::RotZer);
    for (QLineEdit *e : taxas())
        m_janela->OnKeyPress<TFormBase>(e, &TFormBase::SoNumerosDecimais);
}

// The decimal fields, kept in one list so that the key filter and campos() cover the same set.
QList<QLineEdit *> PerfilCbsIbsCampos::taxas() const
{
    return {edtPerCbs, edtRedCbs, edtEfetCbs, edtPerIs,  edtIbsMun,
            edtRedIbsMun, edtEfetIbsMun, edtPerSuf, edtRedSuf, edtEfetSuf};
}

QList<QWidget *> PerfilCbsIbsCampos::campos() const
{
    QList<QWidget *> l{edtId, edtCst, edtClass, MemoDesc};
    for (QLineEdit *e : taxas())
        l << e;
    return l;
}

void PerfilCbsIbsCampos::desabilitaCampos()
{
    for (QWidget *w : campos())
        w->setEnabled(false);
    // The grid stays usable so that rows can still be chosen while the fields are locked.
    m_grade->setEnabled(true);
}

bool PerfilCbsIbsCampos::passo(const std::function<void()> &f)
{
    return passoBanco(m_janela, {.local = m_local, .titulo = {}, .tituloDetalhe = QString()}, f);
}

bool PerfilCbsIbsCampos::CarregaLista()
{
    // Emptied before connecting, so a failed read leaves no rows of an earlier list on screen.
    TFuncGerais::LimpaGrid(*m_grade, LinhasMinimas);
    QList<fiscal::IbsCbs> perfis;
    // The connection is tried first; if it fails, the query is not run.
    if (!fiscal::conecta(m_janela->meios().banco) ||
        !passo([&] { perfis = fiscal::FiscalSql(m_janela->meios().banco.conexao()).ibsCbs(); }))
        return false;
    // One row more than the profiles, for the titles: 3 profiles keep the minimum of 10 rows, 25
    // give 26.
    m_grade->setRowCount(qMax(LinhasMinimas, int(perfis.size()) + 1));
    for (int i = 0; i < perfis.size(); ++i)
        m_grade->setRows(i + 1, perfis[i].linha());
    fiscal::desconecta(m_janela->meios().banco);
    return true;
}

void PerfilCbsIbsCampos::mostraLista()
{
    if (CarregaLista())
        TomaLinha(1);
}

void PerfilCbsIbsCampos::TomaLinha(int row)
{
    // The filler rows below a short list have a blank Id, so choosing one keeps the fields as they
    // are. An empty list ends here too when mostraLista asks for row 1.
    if (row < 1 || row >= m_grade->RowCount() || m_grade->Cells(0, row).trimmed().isEmpty())
        return;
    // The position in this list is the grid column, 0 to 12, so the order must follow the titles
    // set in criaCampos.
    const QList<QLineEdit *> edits{edtId,        edtCst,        edtClass,  edtPerCbs, edtRedCbs,
                                   edtEfetCbs,   edtPerIs,      edtIbsMun, edtRedIbsMun,
                                   edtEfetIbsMun, edtPerSuf,    edtRedSuf, edtEfetSuf};
    for (int c = 0; c < edits.size(); ++c)
        edits[c]->setText(m_grade->Cells(c, row));
    MemoDesc->setPlainText(m_grade->Cells(13, row));
}
