/*
 * Gives the entry/exit report windows their common controls, their filter and their database
 * steps. The constructor sets up the widgets inherited from BaseRelatorio, and montaJanela then
 * places them and runs FormCreate and ligaEnter. The first show event fills the store list through
 * FormShow. For a report, checaFiltro turns the fields into a Filtro, and passo runs each
 * statement on the data module's connection. That connection is kept between steps and dropped
 * only by FormClose when the window closes.
 */
#include "receipt/relatorios/EntSaiBase.h"

#include "core/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "receipt/relatorios/Espelho.h"
#include "receipt/relatorios/dados/RelatoriosSql.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TEntSaiBase::TEntSaiBase(QWidget *parent)
    : TFormBase(parent), janelas::BaseRelatorio(this, {.periodo = janelas::Periodo::Digitado,
                                                       .planilha = false,
                                                       .limite = false,
                                                       .imprime = QStringLiteral("Gera Relatório")})
{
    // Qt deletes the window once its close is accepted, so it has to be created with new, and a
    // pointer kept to it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    cmbLojas->setMinimumWidth(280);
    for (QLineEdit *e : {edt_Inicial, edt_Final})
        e->setPlaceholderText(QStringLiteral("ddmmaa"));
    btnImprime->setMinimumHeight(34);
    lblAguarde = new QLabel(QStringLiteral("Aguarde  por gentileza ..."), this);
    lblAguarde->setVisible(false);
}

void TEntSaiBase::montaJanela(const QString &titulo, QLayout *meio)
{
    setWindowTitle(titulo);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(4);
    g->addWidget(janelas::rotulo(QStringLiteral("Loja"), this), 0, 0, 1, 3);
    g->addWidget(cmbLojas, 1, 0, 1, 3);
    g->addWidget(lblInicio, 2, 0);
    g->addWidget(lblFinal, 2, 1);
    g->addWidget(edt_Inicial, 3, 0);
    g->addWidget(edt_Final, 3, 1);
    g->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(10);
    layout->addLayout(g);
    // A window with no controls of its own may pass null; otherwise the outer layout takes
    // ownership of `meio`.
    if (meio)
        layout->addLayout(meio);
    layout->addStretch();
    layout->addWidget(lblAguarde);
    layout->addWidget(btnImprime);
    FormCreate();
    ligaEnter();
}

void TEntSaiBase::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    // Show events can come more than once in a window's life. The flag keeps later ones from
    // refilling the list and losing the store already chosen.
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

void TEntSaiBase::FormShow()
{
    receipt::relatorios::preencheLojas(cmbLojas, {QStringLiteral("00-Todas as lojas")});
    // Two entries mean "00-Todas as lojas" plus a single store, so that store is chosen at index 1
    // and the user goes straight to the dates.
    if (cmbLojas->count() == 2)
    {
        cmbLojas->setCurrentIndex(1);
        edt_Inicial->setFocus();
    }
}

std::optional<TEntSaiBase::Filtro> TEntSaiBase::checaFiltro()
{
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione uma loja."));
        return std::nullopt;
    }
    // a field left without Enter is read as Enter reads it (ddmmyy), never as yymmdd
    const auto periodo = periodoDigitado();
    if (!periodo)
    {
        Mensagem(QStringLiteral("Informe as Datas Corretamente"));
        edt_Inicial->setFocus();
        return std::nullopt;
    }
    // The code is the first two characters of the entry: "03-Centro" gives "03". "00" goes through
    // the permission check as well, and only then becomes the empty `loja` that means every store.
    const QString codigo = cmbLojas->currentText().left(2);
    if (!receipt::relatorios::checaLoja(this, codigo))
        return std::nullopt;
    return Filtro{TFuncGerais::Dat_Car(periodo->first), TFuncGerais::Dat_Car(periodo->second),
                  codigo == u"00" ? QString() : codigo};
}

void TEntSaiBase::aguarde(bool mostra)
{
    lblAguarde->setVisible(mostra);
    // The report then keeps the GUI thread busy, so the label would not be painted without this
    // pass through the event loop. User input is held back, not lost, so a second click on the
    // button cannot start another run from inside this call.
    if (mostra)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TEntSaiBase::passo(const QString &local, const std::function<void(receipt::relatorios::RelatoriosSql &)> &f)
{
    TDataModulo1 &dm = dados();
    if (!janelas::conecta(this))
        return;
    janelas::passoBanco(this, {.local = local, .texto = janelas::SemConexao, .titulo = {}, .desconecta = false},
                        [&]
                        {
                            receipt::relatorios::RelatoriosSql sql(dm.FDConnection1);
                            f(sql);
                        });
}

void TEntSaiBase::avisa(const QString &texto)
{
    Mensagem(texto);
}

void TEntSaiBase::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TEntSaiBase::FormClose()
{
    dados().Desconecta();
}

QString TEntSaiBase::numeroLocal(Money valor)
{
    // With "12.5000" the zeros go and the result is "12,5"; "100.0000" shrinks to "100." and then
    // to "100". The test for a dot protects a text without decimals, where stripping zeros would
    // turn "100" into "1".
    QString t = valor.toString(4);
    if (t.contains(u'.'))
    {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}
