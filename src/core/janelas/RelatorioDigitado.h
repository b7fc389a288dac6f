#pragma once

#include "core/janelas/Relatorio.h"

#include <QDate>
#include <utility>

class TFormBase;

namespace janelas
{
// A report window whose period is typed (ddmmyy; Enter shows it as a date) rather than picked: the base's
// controls without its date pickers, and the two typed fields under "Data Inicial" / "Data Final" (lblInicio,
// lblFinal). With `dataInteira` the fields take a whole date and are read by its digits, as the date pickers read
// theirs.
class BaseRelatorioDigitado : public BaseRelatorio
{
public:
    QLineEdit *edt_Inicial;
    QLineEdit *edt_Final;

protected:
    BaseRelatorioDigitado(TFormBase *janela, PartesRelatorio partes);

    // Enter in either field shows its date, or "Data Inválida" and the field emptied.
    void ligaEnter();
    // Both fields read as Enter reads them, whether or not it was pressed (by their digits with `dataInteira`);
    // nullopt when either holds fewer than six characters or no date, or the first date is after the second.
    std::optional<std::pair<QDate, QDate>> periodoDigitado() const;

private:
    TFormBase *m_form;
    bool m_dataInteira;
};
} // namespace janelas
