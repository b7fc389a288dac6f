#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

struct SessaoUsuario;

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;
class TFormBase;

namespace janelas
{
class BaseRelatorio;
}

namespace db
{
class DbQuery;
}

// What the store and period reports of this folder share: the store list over the two typed dates.
namespace finrel
{
// A period's date as the reports pass it to their layouts.
inline const QString FormatoDia = QStringLiteral("dd/MM/yyyy");

// "rotuloLoja" over the report base's store list, an optional heading, then its typed dates under their captions.
QGridLayout *lojaEPeriodo(QWidget *janela, const QString &rotuloLoja, const QString &titulo,
                          const janelas::BaseRelatorio &base);
// Every store of the chain as its entry reads; a chain of one store has it chosen, otherwise none is.
void preencheLojas(QComboBox *lista, const SessaoUsuario &sessao);
// The red notice shown while the statements run; hidden.
QLabel *aguarde(const QString &texto, QWidget *janela);
// The two fields as inverted dates "yymmdd", six digits read as ddmmyy as Enter reads them, each field rewritten as
// dd/mm/yyyy; nullopt after "Data Inválida" (caption `titulo`), the focus on the field.
std::optional<std::pair<QString, QString>> periodo(TFormBase *janela, QLineEdit *inicial, QLineEdit *final,
                                                   const QString &titulo);
// The reports' shared query closed, then opened on `sql` with its named values; a failure raises db::DbError.
void reabre(db::DbQuery &q, const QString &sql, const QList<QPair<QString, QVariant>> &binds);
} // namespace finrel
