#include "core/janelas/RelatorioDigitado.h"

#include "core/Controles.h"
#include "core/FormPadrao.h"

#include <QLabel>
#include <QLineEdit>

namespace janelas
{
namespace
{
QLineEdit *campoData(QWidget *janela, const QString &nome, bool inteira)
{
    auto *e = new QLineEdit(janela);
    e->setObjectName(nome);
    if (inteira)
        e->setMaxLength(10);
    else
        TFormBase::setMaxLength(e, 6);
    e->setFixedWidth(110);
    return e;
}
} // namespace

BaseRelatorioDigitado::BaseRelatorioDigitado(TFormBase *janela, PartesRelatorio partes)
    : BaseRelatorio(janela, (partes.periodo = false, partes)), m_form(janela), m_dataInteira(partes.dataInteira)
{
    lblInicio = new QLabel(QStringLiteral("Data Inicial"), janela);
    lblFinal = new QLabel(QStringLiteral("Data Final"), janela);
    edt_Inicial = campoData(janela, QStringLiteral("edt_Inicial"), m_dataInteira);
    edt_Final = campoData(janela, QStringLiteral("edt_Final"), m_dataInteira);
}

void BaseRelatorioDigitado::ligaEnter()
{
    for (QLineEdit *e : {edt_Inicial, edt_Final})
        m_form->OnKeyPress(e,
                           [this](QObject *campo, QChar &k)
                           {
                               if (k == QChar(13))
                                   m_form->Datas(campo);
                           });
}

std::optional<std::pair<QDate, QDate>> BaseRelatorioDigitado::periodoDigitado() const
{
    const QString ini = edt_Inicial->text().trimmed();
    const QString fim = edt_Final->text().trimmed();
    const auto le = m_dataInteira ? leDataCampo : dataDigitada;
    const auto dIni = le(ini);
    const auto dFim = le(fim);
    if (ini.size() < 6 || fim.size() < 6 || !dIni || !dFim || *dIni > *dFim)
        return std::nullopt;
    return std::pair{*dIni, *dFim};
}
} // namespace janelas
