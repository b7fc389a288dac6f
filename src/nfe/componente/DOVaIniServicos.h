#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The endpoint table's INI form: lines trimmed, ";" comments, "[section]", "key=value"; sections and keys compare
// without regard to ASCII case; a key repeated in a section keeps its later value (unlike IniFile, where the first
// wins) but its first position; a section repeated continues the first.
class TDOVaIniServicos
{
public:
    void Carregar(const QStringList &linhas);
    void Limpar() { m_secoes.clear(); }
    bool SecaoExiste(const QString &secao) const;
    bool ChaveExiste(const QString &secao, const QString &chave) const;
    QString Valor(const QString &secao, const QString &chave, const QString &padrao = {}) const;
    // Keys of a section in file order.
    QStringList Chaves(const QString &secao) const;
    QStringList Secoes() const;

    // Text of the table's bytes (Windows-1252), split into lines.
    static QStringList Linhas(const QByteArray &bytes);

private:
    struct Entrada
    {
        QString chave, chaveMaiuscula, valor;
    };
    struct Secao
    {
        QString nome, nomeMaiusculo;
        std::vector<Entrada> entradas;
    };
    const Secao *secao(const QString &nome) const;
    std::vector<Secao> m_secoes;
};
