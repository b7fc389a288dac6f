/*
 * Holds what the price report dialogs share: the constructor builds the controls and shows only
 * the parts asked for, and each show of the window sets the filter up again. A derived window's
 * btnImprimeClick passes abreConsulta a function that sets the statement. It loads its template
 * once rows are found, then hands the report to mostra. The module's query stays open between
 * those two calls, so a window that stops halfway has to close it itself.
 */
#include "pricing/relatorios/RelPrecosBase.h"

#include "core/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "pricing/relatorios/dados/RelPrecosSql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TRelPrecosBase::TRelPrecosBase(QWidget *parent, const QString &titulo, Partes partes)
    : TFormBase(parent), janelas::BaseRelatorio(this)
{
    setWindowTitle(titulo);
    setNumbersOnly(edtQuantLinhas);
    btnImprime->setToolTip(QStringLiteral("Imprimir..."));
    btnExcel->setText(QStringLiteral("Exportar"));
    btnExcel->setToolTip(QStringLiteral("Exportar..."));
    btnExcel->setVisible(false);
    btnExcel->setEnabled(false);

    QLabel *rotuloLoja = nullptr;
    QGridLayout *g = gradeLojaEPeriodo(&rotuloLoja);
    rotuloLoja->setVisible(partes.loja);
    cmbLojas->setVisible(partes.loja);
    // The casts give the braced list a single element type; the two date pickers would otherwise
    // not convert to QWidget pointers by deduction.
    for (QWidget *w : {static_cast<QWidget *>(dtpInicio), static_cast<QWidget *>(dtpFinal)})
        w->setVisible(partes.datas);
    // The captions need both flags: a report may show the dates without them, but never the
    // captions without the dates.
    lblInicio->setVisible(partes.datas && partes.legendas);
    lblFinal->setVisible(partes.datas && partes.legendas);
    g->addWidget(lblQuantLinhas, 2, 0, 1, 2);
    g->addWidget(edtQuantLinhas, 2, 2);
    g->addWidget(lblZero, 2, 3);
    for (QWidget *w : {static_cast<QWidget *>(lblQuantLinhas), static_cast<QWidget *>(lblZero),
                       static_cast<QWidget *>(edtQuantLinhas)})
        w->setVisible(partes.linhas);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addLayout(g);
    layout->addStretch();
    layout->addLayout(linhaBotoes());
    resize(560, 200);

    connect(cmbLojas, &QComboBox::activated, this, [this] { cmbLojasChange(); });
    connect(dtpFinal, &TSeletorData::dateChanged, this, [this] { dtpFinalChange(); });
    connect(btnImprime, &QPushButton::clicked, this, [this] { btnImprimeClick(); });
    FormCreate();
    OnKeyPress(edtQuantLinhas, [this](QObject *s, QChar &k) {
        if (k == u'\r')
        {
            // Clearing the character consumes Enter, which here only moves the focus to the print
            // button; other keys go through the digit filter.
            k = QChar();
            btnImprime->setFocus();
        }
        else
            SoNumeros(s, k);
    });
}

void TRelPrecosBase::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    FormShow();
}

void TRelPrecosBase::FormShow()
{
    iniciaFiltro(false);
}

void TRelPrecosBase::cmbLojasChange()
{
    confereLoja();
}

void TRelPrecosBase::dtpFinalChange()
{
    periodoValido();
}

int TRelPrecosBase::limiteLinhas() const
{
    return relprecos::limite(edtQuantLinhas->text());
}

// True means the query is open, has at least one row and must later be closed by mostra or
// fechaConsulta. On false there is nothing for the caller to print.
bool TRelPrecosBase::abreConsulta(const std::function<void(db::DbQuery &)> &prepara, const QString &local)
{
    TDataModule1R &dmr = relatorios();
    bool vazio = false;
    const auto abre = [&]
    {
        janelas::conectaNoPasso(dmr, janelas::LocalSemConexaoR);
        db::DbQuery &q = consultaRelatorio();
        // The query is shared by the reports, so a statement left open is closed before `prepara`
        // replaces its text and values.
        q.Close();
        prepara(q);
        q.Open();
        vazio = q.Eof();
    };
    // the message under the windows' own caption
    if (!janelas::passoBanco(this, {.local = local, .titulo = {}}, abre))
        return false;
    // Emptiness is only noted inside the step and reported here, so that an empty result is not
    // handled as a database failure.
    if (vazio)
    {
        Mensagem(QStringLiteral("Não existem registros para esta pesquisa."));
        fechaConsulta();
        return false;
    }
    return true;
}

void TRelPrecosBase::mostra(report::Report &rel)
{
    // The version is set before the preview, and the query is closed only after it because a
    // template may read its rows directly.
    versao(rel);
    previa(rel);
    fechaConsulta();
}
