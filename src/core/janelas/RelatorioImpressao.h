#pragma once

#include "core/janelas/Relatorio.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDataset.h"

#include <QSet>
#include <QStringList>
#include <QVariant>
#include <optional>

// Texts the report windows share.
namespace relatorios
{
// Joins the fields of a listed row, and splits them again.
inline const QString Separador = QStringLiteral(" | ");
inline const QString FaltaModelo = QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte");
} // namespace relatorios

namespace janelas
{
// The one-step print's own report, its user dataset and the row list the dataset hands to a template.
class ImpressaoUmPasso
{
public:
    ImpressaoUmPasso();
    ~ImpressaoUmPasso();
    ImpressaoUmPasso(const ImpressaoUmPasso &) = delete;
    ImpressaoUmPasso &operator=(const ImpressaoUmPasso &) = delete;

    // One text per row, fields joined by " | ".
    QStringList listaRegistros;
    QString registro;
    report::Report frxReport1;
    report::UserDataset frxUserDataSet1{QStringLiteral("frxUserDataSet1")};
    // The row's first field is "element<primeiroElemento>"; these elements print as numbers with two decimals.
    int primeiroElemento = 1;
    QSet<int> elementosNumericos;

    // The value of "elementN" for the user dataset's current record: the row's N-th field counted from
    // `primeiroElemento`; numeric elements as the locale's number with two decimals.
    std::optional<QVariant> frxUserDataSet1GetValue(const QString &VarName) const;
    // Rows grouped by field `campo` (counted from element0): "Line1" only on a group's first row.
    void agrupaPor(int campo);
    bool primeiraDoGrupo() const;
    // The query's rows as the row list; handed to `compartilhado`'s report unless the window's own prints.
    void listaDeLinhas(db::DbQuery &q, const Impressao &p, report::Report *compartilhado);

private:
    // The fields of the row last asked for: a template asks each of a row's elements in turn.
    mutable QString m_linhaCortada;
    mutable QStringList m_camposCortados;
    std::optional<int> m_campoGrupo;
    report::Report *m_compartilhado = nullptr; // the module's report that reads these rows
};
} // namespace janelas
