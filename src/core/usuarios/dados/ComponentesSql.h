#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace janelas
{
class Banco;
class Leituras;
} // namespace janelas

// The screen registry's statements (componentes): the programs and their parts that rights are granted on.
namespace usuarios
{
class ComponentesSql
{
public:
    explicit ComponentesSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // id, name, order number, class and caption; by order number (`porClasse` false) or by class.
    QList<QStringList> arvore(bool porClasse);
    // The window's own row (order "NNN.00") of a class, any case: order number, name, class and caption.
    std::optional<QStringList> daClasse(const QString &classe);
    bool existe(const QString &nome, const QString &classe, const QString &caption);
    // Whether the order number has a row, and its name (empty when none).
    std::pair<bool, QString> nomeDaOrdem(const QString &ordem);
    qint64 alteraCaption(const QString &caption, const QString &ordem, const QString &classe);

private:
    db::DbQuery m_q;
};

// Whether the order number is taken, read on the shared query as OpenQry reads: its failure raises
// modulo::FalhaModulo with the module's text.
bool ordemExiste(janelas::Banco &banco, janelas::Leituras &leituras, const QString &ordem);
} // namespace usuarios
