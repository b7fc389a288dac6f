#include "registries/fiscal/PerfilCbsIbsBase.h"

#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"
#include "registries/fiscal/Comum.h"
#include "registries/fiscal/dados/FiscalSql.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace janelas;

namespace
{
constexpr int LinhasMinimas = 10;
constexpr int LimiteDescricao = 750;
} // namespace

TPerfilCbsIbsBase::TPerfilCbsIbsBase(const QString &local, QWidget *parent)
    : TCrudPadraoGrid(parent), m_local(local)
{
    setupUi();
    connect(StringGrid, &QAbstractItemView::clicked, this, &TPerfilCbsIbsBase::StringGridClick);
    connect(MemoDesc, &QPlainTextEdit::textChanged, this,
            [this]
            {
                if (MemoDesc->toPlainText().size() > LimiteDescricao)
                    MemoDesc->setPlainText(MemoDesc->toPlainText().left(LimiteDescricao));
            });
    FormCreate();
    OnExit<TFormBase>(edtCst, &TFormBase::RotZer);
    OnExit<TFormBase>(edtClass, &TFormBase::RotZer);
    for (QLineEdit *e : taxas())
        OnKeyPress<TFormBase>(e, &TFormBase::SoNumerosDecimais);
}

void TPerfilCbsIbsBase::setupUi()
{
    setWindowTitle(QStringLiteral("Perfil Fiscal IBS / CBS"));
    resize(1000, 600);
    const auto edit = [this](int limite)
    {
        auto *e = new QLineEdit(this);
        setMaxLength(e, limite);
        return e;
    };
    edtId = edit(0);
    edtId->setReadOnly(true);
    edtCst = edit(3);
    edtClass = edit(6);
    setNumbersOnly(edtCst);
    setNumbersOnly(edtClass);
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
    MemoDesc = new QPlainTextEdit(this);
    MemoDesc->setMaximumHeight(70);

    auto *grade = new QGridLayout;
    grade->setHorizontalSpacing(8);
    const auto poe = [&](const char *texto, QWidget *w, int linha, int coluna)
    {
        grade->addWidget(rotulo(QString::fromUtf8(texto), this), linha * 2, coluna);
        grade->addWidget(w, linha * 2 + 1, coluna);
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
    grade->addWidget(rotulo(QStringLiteral("Descrição"), this), 4, 0);
    grade->addWidget(MemoDesc, 5, 0, 1, 7);
    layoutPrincipal()->insertLayout(1, grade);

    StringGrid->setColCount(14);
    TFuncGerais::DesenhaGrid(*StringGrid);
    TFuncGerais::LimpaGrid(*StringGrid, LinhasMinimas);
    montaTitulos(StringGrid, {{" Id", 65},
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
    StringGrid->horizontalHeader()->setStretchLastSection(true);
}

QList<QLineEdit *> TPerfilCbsIbsBase::taxas() const
{
    return {edtPerCbs, edtRedCbs, edtEfetCbs, edtPerIs,  edtIbsMun,
            edtRedIbsMun, edtEfetIbsMun, edtPerSuf, edtRedSuf, edtEfetSuf};
}

QList<QWidget *> TPerfilCbsIbsBase::campos() const
{
    QList<QWidget *> l{edtId, edtCst, edtClass, MemoDesc};
    for (QLineEdit *e : taxas())
        l << e;
    return l;
}

void TPerfilCbsIbsBase::Desabilita()
{
    for (QWidget *w : campos())
        w->setEnabled(false);
    StringGrid->setEnabled(true);
}

bool TPerfilCbsIbsBase::passo(const std::function<void()> &f)
{
    return passoBanco(this, {.local = m_local, .titulo = {}, .tituloDetalhe = QString()}, f);
}

bool TPerfilCbsIbsBase::CarregaLista()
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasMinimas);
    QList<fiscal::IbsCbs> perfis;
    if (!fiscal::conecta() || !passo([&] { perfis = fiscal::FiscalSql(DataModulo1->FDConnection1).ibsCbs(); }))
        return false;
    StringGrid->setRowCount(qMax(LinhasMinimas, int(perfis.size()) + 1));
    for (int i = 0; i < perfis.size(); ++i)
        StringGrid->setRows(i + 1, perfis[i].linha());
    fiscal::desconecta();
    return true;
}

void TPerfilCbsIbsBase::TomaLinha(int row)
{
    if (row < 1 || row >= StringGrid->RowCount() || StringGrid->Cells(0, row).trimmed().isEmpty())
        return;
    const QList<QLineEdit *> edits{edtId,        edtCst,        edtClass,  edtPerCbs, edtRedCbs,
                                   edtEfetCbs,   edtPerIs,      edtIbsMun, edtRedIbsMun,
                                   edtEfetIbsMun, edtPerSuf,    edtRedSuf, edtEfetSuf};
    for (int c = 0; c < edits.size(); ++c)
        edits[c]->setText(StringGrid->Cells(c, row));
    MemoDesc->setPlainText(StringGrid->Cells(13, row));
}

void TPerfilCbsIbsBase::StringGridClick()
{
    TomaLinha(StringGrid->Row());
}

void TPerfilCbsIbsBase::showEvent(QShowEvent *event)
{
    TCrudPadraoGrid::showEvent(event);
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

void TPerfilCbsIbsBase::FormShow()
{
    Repouso();
    if (CarregaLista())
        TomaLinha(1);
}

void TPerfilCbsIbsBase::closeEvent(QCloseEvent *event)
{
    fiscal::desconecta();
    TCrudPadraoGrid::closeEvent(event);
}
