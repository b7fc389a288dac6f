/*
 * Generates one of three small lists for a store's terminals and announces it with one marker file
 * per terminal. A table indexed by the Lista value supplies the statement, file name, marker
 * prefix and messages, so the three loads share one path through envia. That path reads the store
 * and its terminals, compares the store's CNPJ with the local terminal configuration, builds the
 * lines and only then writes. A refusal before the writing step therefore leaves the files in the
 * folder as they were.
 */
#include "pos/carga/CargaListas.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "pos/carga/CargaPdv.h"
#include "pos/carga/LinhaFixa.h"

namespace carga
{
// One row of Tabela per Lista value. A new list needs its row here, its enum value at the same
// position and its case in linhas.
struct CargaLista::Dados
{
    const char *legenda;
    // Its column order is fixed by the Fields(n) indexes used in linhas.
    const char *sql;
    const char *arquivo;
    // Prefix of the marker's name; the terminal number follows, as in "OPE-Caixa." + "001".
    const char *marcador;
    // True when the lines pass through EncryptSTR2 before they are written; the tenders go out
    // plain.
    bool embaralha;
    const char *semLinhas;
    const char *falhaGravacao;
    // Goes to the error log only; the operator sees falhaGravacao or the connection notice
    // instead.
    const char *tagErro;
};

namespace
{
// clang-format off
const CargaLista::Dados Tabela[] = {
    {"Carga de Operadores / Supervisores para os PDVs",
     "SELECT nome, senha, funcao FROM usu_pdv WHERE id_lj = :posicao ORDER BY id_usu_pdv",
     "OpeSup.Cnf", "OPE-Caixa.", true, "Não encontrei Operadoras Cadastrados nessa Loja",
     "Erro de Gravação Carga Operadores", "Erro Carga Operadores, TfrmCarga_PDV_Operadores"},
    {"Carga de Finalizadoras para os PDVs",
     "SELECT codigo_final, descricao, tipo, p_troco FROM finalizadoras ORDER BY id_finalizadora",
     "FIN.Cnf", "FIN-Caixa.", false, "Não encontrei Finalizadoras Cadastrados nessa Loja",
     "Erro de Gravação Carga Finalizadoras", "Erro Carga Finalizadoras, TfrmCarga_PDV_Finalizadoras"},
    {"Carga de Configuracoes de Acesso para os PDVs",
     "SELECT desc_rotina, funcao FROM pdv_rotinas ORDER BY id_rotina",
     "Conf_PDV.Cnf", "ACE-Caixa.", true, "Não encontrei Configuracoes de Acesso",
     "Erro de Gravação Carga Configuracoes", "Erro Carga Configuracoes, TfrmCarga_PDV_Configuracoes"},
};
// clang-format on
const CargaLista::Dados *tabela(Lista l)
{
    // The enum value is the index, so the rows of Tabela must keep the order of the enum.
    return &Tabela[int(l)];
}
} // namespace

CargaLista::CargaLista(Lista lista, const janelas::Com<janelas::Cifra> &meios) : m_lista(lista), m_meios(meios) {}

const CargaLista::Dados &CargaLista::definicao() const
{
    return *tabela(m_lista);
}

QString CargaLista::legenda() const
{
    return QString::fromUtf8(definicao().legenda);
}

QString CargaLista::linhaOperador(const QString &senhaClara, const QString &funcao, const QString &nome)
{
    // Leading zeros are dropped down to the last digit: "00123" gives "123" and "000" gives "0". A
    // text without digits also gives "0", so the numeric field is never blank.
    QString numero = soDigitos(senhaClara);
    while (numero.size() > 1 && numero.startsWith(u'0'))
        numero.remove(0, 1);
    if (numero.isEmpty())
        numero = QStringLiteral("0");
    // Order of the line: 15 zeros, 13 digits, the function as stored, the name in 30 characters
    // and a closing A. The function is not padded, so its stored length shifts what follows.
    return QString(15, u'0') + digitos(numero, 13) + funcao + texto(nome.toUpper(), 30) + u'A';
}

QString CargaLista::linhaFinalizadora(const QString &codigo, const QString &descricao, const QString &tipo,
                                      const QString &troco)
{
    // Only an exact "S" gives T; a lower-case or empty value gives N. The code and the type are
    // written as stored, without padding, and the type appears twice.
    return codigo + texto(descricao, 20) + tipo + (troco == QLatin1String("S") ? u'T' : u'N') + u'N' +
           QStringLiteral("000000") + tipo;
}

QString CargaLista::linhaPermissao(const QString &rotina, const QString &funcao)
{
    static const QString Letras = QStringLiteral("OSGDN");
    const QString f = funcao.toUpper();
    // The level is the letter's place in "OSGDN": O is 0, S is 1, G is 2, D is 3 and N is 4. The
    // length test guards f[0] on an empty text; a longer or unknown function is written as it is,
    // in upper case.
    const qsizetype nivel = f.size() == 1 ? Letras.indexOf(f[0]) : -1;
    return texto(rotina.toUpper(), 38) + (nivel >= 0 ? QString::number(nivel) : f);
}

QStringList CargaLista::linhas(int posicaoLoja, bool *vazia)
{
    conecta(m_meios.banco);
    db::DbQuery q(&m_meios.banco.conexao());
    q.setSql(QString::fromLatin1(definicao().sql));
    // Only the operators' statement has the :posicao parameter, so the other two must not bind it.
    if (m_lista == Lista::Operadores)
        q.ParamByName(QStringLiteral("posicao")).setAsInteger(posicaoLoja);
    q.Open();
    *vazia = q.Eof();
    QStringList out;
    for (; !q.Eof(); q.Next())
    {
        QString l;
        switch (m_lista)
        {
        case Lista::Operadores:
            // The arguments do not follow the SELECT, which returns name, password, function.
            l = linhaOperador(m_meios.cifra.DecryptSTR(q.Fields(1).AsString(), 0), q.Fields(2).AsString(),
                              q.Fields(0).AsString());
            break;
        case Lista::Finalizadoras:
            l = linhaFinalizadora(q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(),
                                  q.Fields(3).AsString());
            break;
        case Lista::Configuracoes:
            l = linhaPermissao(q.Fields(0).AsString(), q.Fields(1).AsString());
            break;
        }
        // The whole line is scrambled at once because the substitute table depends on the position
        // counted from the line's start.
        out << (definicao().embaralha ? embaralhador.EncryptSTR2(l) : l);
    }
    return out;
}

// True only after the list file and the marker of every terminal were written. Each refusal shows
// its own messages, so the caller need not explain a false. Database errors are caught here in two
// places: while reading the store, with the database's own text shown, and while reading the list,
// where that text goes to the log.
bool CargaLista::envia(const QString &codigo, int posicaoLoja, QString *leituraLida)
{
    const QString loja = QStringLiteral("Loja");
    QString cnpj, leitura, gravacao;
    QStringList terminais;
    // A missing row has no database text: its second message is empty.
    const QString semTexto;
    try
    {
        conecta(m_meios.banco);
        db::DbQuery q(&m_meios.banco.conexao());
        q.setSql(QStringLiteral("SELECT cnpj, leitura, gravacao FROM lojas WHERE id_loja = :loja"));
        q.ParamByName(QStringLiteral("loja")).setAsInteger(codigo.toInt());
        q.Open();
        if (q.Eof())
        {
            mensagem(QStringLiteral("Não foi Possível Acessar o Banco de Dados"), loja);
            mensagem(semTexto, QStringLiteral("Err"));
            return false;
        }
        cnpj = q.Fields(0).AsString().trimmed();
        leitura = q.Fields(1).AsString().trimmed();
        gravacao = q.Fields(2).AsString().trimmed();
        // Handed out as soon as the store's row is read, so the caller has the folder even when a
        // later step refuses.
        if (leituraLida)
            *leituraLida = leitura;
        q.setSql(QStringLiteral("SELECT numpdv FROM pdv_loja WHERE id_loja = :loja ORDER BY numpdv"));
        q.ParamByName(QStringLiteral("loja")).setAsInteger(codigo.toInt());
        q.Open();
        // The three-digit form is used both to look for the configuration and as the ending of the
        // marker names.
        for (; !q.Eof(); q.Next())
            terminais << digitos(q.Fields(0).AsString(), 3);
    }
    catch (const db::DbError &e)
    {
        mensagem(QStringLiteral("Não foi Possível Acessar o Banco de Dados"), loja);
        mensagem(e.message(), QStringLiteral("Err"));
        return false;
    }
    if (terminais.isEmpty())
    {
        mensagem(QStringLiteral("Não foi Possível Acessar o Banco de Dados PDVs"), loja);
        mensagem(semTexto, QStringLiteral("Err"));
        return false;
    }

    // The terminals are passed between bars, as "|001|002|", so a number can be matched with its
    // delimiters.
    const auto config = TFuncGerais::LeConfigPDV(junta(gravacao, QString()), u'|' + terminais.join(u'|') + u'|');
    if (!config)
    {
        mensagem(QStringLiteral("Não encontrei Arquivo de Cupons nessa Rede Interna"), loja);
        return false;
    }
    // section counts from zero, so this is the second field of the answer: "a|b|c" would give "b".
    const QString cnpjLocal = config->section(u'|', 1, 1);
    // compared by digits: the terminal may keep the CNPJ with its punctuation
    if (soDigitos(cnpjLocal) != soDigitos(cnpj))
    {
        mensagem(QStringLiteral("Cnpj Arquivo Local ") + cnpjLocal + QStringLiteral(" e Cnpj Loja Selecionada ") + cnpj,
                 loja);
        mensagem(QStringLiteral("Somente Loja Local terá acesso"), loja);
        return false;
    }

    QStringList conteudo;
    bool vazia = false;
    try
    {
        conteudo = linhas(posicaoLoja, &vazia);
    }
    catch (const db::DbError &e)
    {
        mensagem(janelas::SemConexao, janelas::TituloConexao);
        m_meios.erros.GravaErro(QString::fromUtf8(definicao().tagErro), e.message());
        return false;
    }
    // An empty list stops here, before grava, so it does not replace the terminals' file with an
    // empty one.
    if (vazia)
    {
        mensagem(QString::fromUtf8(definicao().semLinhas));
        return false;
    }

    QString erro;
    // erro is captured by reference, so the lambda reports the reason left by the grava call that
    // has just failed.
    const auto falhou = [&]
    {
        mensagem(QString::fromUtf8(definicao().falhaGravacao));
        mensagem(erro.trimmed());
        m_meios.erros.GravaErro(QString::fromUtf8(definicao().tagErro), erro.trimmed());
        return false;
    };
    // the file is replaced whole; then the old markers go and the new ones announce it
    if (!grava(leitura, QString::fromLatin1(definicao().arquivo), conteudo, &erro))
        return falhou();
    // Taken once before the loop, so the markers of one load carry the same time and differ only
    // in the terminal number.
    const QString marca = agora().toString(QStringLiteral("dd/MM/yyyy-hh:mm:ss-"));
    for (const QString &t : terminais)
    {
        const QString nome = QString::fromLatin1(definicao().marcador) + t;
        // A failure part-way returns false but leaves the new list file and the markers already
        // written in place.
        if (!grava(leitura, nome, {marca + t}, &erro))
            return falhou();
    }
    mensagem(QStringLiteral("Arquivo de Carga foi Gerado"));
    return true;
}
} // namespace carga
