#pragma once

#include "core/ResultadoBanco.h"
#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>
#include <QStringList>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
class Banco;
} // namespace janelas

// The stores' statements (table lojas) on a query of their own.
namespace lojas
{
inline constexpr int ColunasGrade = 25; // id_loja .. cd, as the store list shows them

// The values a store window writes.
struct Loja
{
    QString cnpj, inscricao, razaoSoc, fantasia, endereco, numero, complemen, bairro, cidade, uf, cep, fone, codUf,
        codMun;
    int numFunc = 0, numCheck = 0, metros = 0;
    QString regime, email, gerente, leitura, gravacao, serieAtual, cd;
};

// A store's CNPJ or registration as stored and compared: letters and digits only.
QString semPontuacao(const QString &texto);
// A folder as stored: trimmed, and ending with "/" unless empty.
QString normalizaPasta(const QString &pasta);

class LojasSql
{
public:
    explicit LojasSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // The 25 list columns of every store by id; a null series reads "000" and a null CD flag "0".
    QList<QStringList> lista();
    bool cnpjExiste(const QString &cnpj, int excetoLoja = 0);
    bool inscricaoExiste(const QString &inscricao, int excetoLoja = 0);
    // The server function's answer.
    QString inclui(const Loja &l, int usuario);
    // With `comDocumentos`, also the CNPJ and registration, and the CNPJ of the store's user links.
    qint64 altera(int id, const Loja &l, bool comDocumentos);
    static QString sqlRegistro(); // the whole row by :id, for the change log

    // The store data window: the store's record and its two folders.
    QStringList dados(int id); // empty when there is no such store
    qint64 gravaPastas(int id, const QString &leitura, const QString &gravacao);

private:
    bool existe(const QString &sql, const QString &valor, int excetoLoja);
    db::DbQuery m_q;
};

// The change log of a store: its record as its alteration starts, under its CNPJ `cnpj` as then stored; the update
// (LojasSql::altera) and its rows under the CNPJ saved (`complemento` with them) in one transaction, nothing kept
// when a row cannot be written (the log's failure answered; no row updated answers nothing).
ResultadoLog antes(janelas::Alteracoes &alteracoes, int id, const QString &cnpj, AntesAlteracao &antes);
ResultadoLog alteraComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, int id, const Loja &l,
                          bool comDocumentos, const AntesAlteracao &antes, const QString &complemento);
} // namespace lojas
