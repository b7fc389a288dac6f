#pragma once

#include "core/Meios.h"
#include "platform/sys/Relogio.h"
#include "pos/carga/ArquivosCarga.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// The three small loads sent to every terminal of one store: operators and supervisors, tenders, and the level
// each terminal routine requires.
namespace carga
{
enum class Lista
{
    Operadores,
    Finalizadoras,
    Configuracoes
};

class CargaLista
{
public:
    CargaLista(Lista lista, const janelas::Com<janelas::Cifra> &meios);

    std::function<QDateTime()> agora = relogio::agora;
    Embaralhador embaralhador = Embaralhador::padrao();

    QString legenda() const; // window caption
    // Lines of the file as the terminals read them (scrambled where the list is).
    QStringList linhas(int posicaoLoja, bool *vazia);

    // Everything after the right check and "Confirma Geração de Carga ?": the store, its terminals and their
    // configuration, the file and the markers. posicaoLoja: the store's position in the chain's list (operators).
    // leitura receives the read folder once it is read. True when the file and the markers were written.
    bool envia(const QString &codigo, int posicaoLoja, QString *leitura = nullptr);

    // The plain line of each list, before scrambling.
    static QString linhaOperador(const QString &senhaClara, const QString &funcao, const QString &nome);
    static QString linhaFinalizadora(const QString &codigo, const QString &descricao, const QString &tipo,
                                     const QString &troco);
    static QString linhaPermissao(const QString &rotina, const QString &funcao);

    struct Dados; // what tells the three lists apart

private:
    const Dados &definicao() const;

    Lista m_lista;
    janelas::Com<janelas::Cifra> m_meios;
};
} // namespace carga
