#pragma once

#include "platform/db/DbQuery.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The departments' and sections' statements on a query of their own.
namespace departamentos
{
struct DepSec
{
    QString codigo;   // NN.SSS
    QString descDep;  // the department's description
    QString descSec;  // the description shown and edited
};

// What a save writes besides the code.
struct Gravacao
{
    QString codigo;
    QString descDep;   // inclusion only
    QString descSec;
    QString datAlt;    // yymmdd
    bool impRemoto = false;
    std::optional<QByteArray> imagem; // only a chosen picture replaces the stored one
};

struct Extras
{
    QByteArray imagem;
    bool impRemoto = false;
};

// "NN.000" for a department, "" when the code is no NN.SSS.
QString departamentoDe(const QString &codigo);

class DepSecSql
{
public:
    explicit DepSecSql(db::DbConnection &conexao) : m_q(&conexao) {}

    QList<DepSec> lista();                     // by code
    QList<DepSec> busca(const QString &parte); // desc_sec holds the text, by code
    bool existe(const QString &codigo);
    // the department's description; none when there is no such department
    std::optional<QString> descDepartamento(const QString &departamento);
    bool temSecoes(const QString &departamento);
    std::optional<Extras> extras(const QString &codigo);
    void inclui(const Gravacao &g);
    qint64 altera(const Gravacao &g);
    qint64 exclui(const QString &codigo);

private:
    QList<DepSec> linhas();
    db::DbQuery m_q;
};
} // namespace departamentos
