#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vendedores
{
// One salesman-route link, with the route's description.
struct RegRota
{
    int idVendRotas = 0;
    QString cnpjVendedor;
    int idRota = 0;
    QString descricao;
};

// One salesman-helper link, with the helper's name.
struct RegAjudante
{
    int idVendAjud = 0;
    QString cnpjVendedor;
    QString cnpjAjudante;
    QString nome;
};

// The person's columns as the window writes them.
struct Pessoa
{
    QString cnpjCpf, nome, endereco, numero, complemento, bairro, cidade, uf, cep, codUf, codMun;
    int classificacao = 0;
    int tipoId = 0;
    QString ddd, celular, fones, nascimento;
};

// What a save of a new salesman with his links answers.
enum class Inclusao
{
    Gravado,
    ChaveTomada, // the person's key exists
    RotaTomada,  // a pending route belongs to another salesman meanwhile
    AjudanteTomado,
};

// The step of a new salesman's save that a database failure came from.
enum class PassoInclusao
{
    Pessoa, // the person, or the commit
    Rotas,  // his pending route links
    Ajudantes,
};

// People of the route sales (table vendedor), their links to routes and helpers.
class VendedoresSql
{
public:
    explicit VendedoresSql(db::DbConnection &conexao);

    // Every person by name: the twenty grid columns, texts as stored.
    QList<QStringList> lista();
    bool chaveExiste(const QString &chave);
    QList<RegRota> linksRotas();
    QList<RegAjudante> linksAjudantes();
    QList<RegRota> rotas();                             // id and description, by description
    QList<RegAjudante> ajudantes();                     // people of class 1, by name
    std::optional<QString> donoDaRota(int rota);        // the name of the salesman serving it
    std::optional<QString> donoDoAjudante(const QString &ajudante);

    // The person and his pending links in one transaction; `tomada` receives the taken route or helper's owner.
    // `passo`, when given, tells which step a database failure came from.
    Inclusao inclui(const Pessoa &p, const QString &hoje, const QList<int> &rotas, const QStringList &ajudantes,
                    QString &tomada, PassoInclusao *passo = nullptr);
    void altera(const Pessoa &p, const QString &hoje);
    // True when an order names the person in the column of his class.
    bool temPedido(const QString &chave, int classificacao);
    // The person, the links he is the salesman of and, for a helper, the links naming him: one transaction.
    void exclui(const QString &chave);

    // Links written at once (an existing salesman). Answer: the owner's name when the link was taken. naGravacao,
    // when given, tells whether a database failure came from the insertion rather than the owner's check.
    std::optional<QString> insereRota(const QString &vendedor, int rota, bool *naGravacao = nullptr);
    std::optional<QString> insereAjudante(const QString &vendedor, const QString &ajudante, bool *naGravacao = nullptr);
    void excluiRota(const QString &vendedor, int rota);
    void excluiAjudante(const QString &vendedor, const QString &ajudante);

private:
    std::optional<QString> dono(const QString &sql, const QString &parametro, const QVariant &valor);
    std::optional<QString> insereLink(const QString &sqlDono, const QString &sqlInsere, const QString &parametro,
                                      const QString &vendedor, const QVariant &valor, bool *naGravacao);
    db::DbConnection &m_conexao;
    db::DbQuery m_q;
};
} // namespace vendedores
