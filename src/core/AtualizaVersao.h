#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace janelas
{
class Leituras;
}

class QLabel;
class TFormBase;

// The program update run at every login: the update folder announces a version in Versao_Velquor.Cnf; a newer
// one replaces the program over two starts through the shell script Atualiza.sh written beside it. The first start
// copies NovoExe.zip (with its signature) beside the program, the second takes NovoExe.Exe out of it and puts it in
// place of the program. The archive is only ever used when its detached signature NovoExe.zip.sig verifies against
// the public key kept beside the program, and only when the version file inside it (covered by that signature)
// is newer than the running program.
class TAtualizaVersao
{
public:
    enum class Resultado
    {
        SemAtualizacao, // the login goes on
        Iniciada,       // the script runs: the program must end now
        Interrompida    // the archive could not be extracted: the login stops, its window stays open
    };

    // form shows the messages; lblAguarde (may be null) the progress texts; the announced version is read through
    // leituras.
    TAtualizaVersao(TFormBase *form, janelas::Leituras &leituras, QLabel *lblAguarde);

    QString dirPrograma;     // program folder with a trailing "/"
    QString arquivoPrograma; // the program file replaced and started again
    QString chavePublica;    // PEM public key the archives are verified with
    qint64 pidPrograma;      // the script waits for this process to end
    // Starts the script detached; false when it could not be started.
    std::function<bool(const QString &program, const QStringList &arguments)> iniciaProcesso;

    // Without an update folder there is nothing to check and nothing is said.
    Resultado Verifica(const QString &pPastaAtu);

    // True when the digits of the announced version, compared as text, are greater than those of the own version.
    static bool VersaoMaior(const QString &anunciada, const QString &propria);
    // Empty when the detached signature of the file verifies with the key (SHA-256); otherwise why not, in Portuguese.
    static QString VerificaAssinatura(const QString &arquivo, const QString &assinatura, const QString &chave);
    // The version in the third "|" field of the first line of the archive's own Versao_Velquor.Cnf (empty without).
    static QString VersaoDoPacote(const QString &zip);
    // Empty when the (signed) archive carries a version newer than `propria`; otherwise why not, in Portuguese.
    static QString ConfereVersaoDoPacote(const QString &zip, const QString &propria);
    // Writes the archive's entry NovoExe.Exe (and nothing else) to destino. Empty on success, else the error text.
    static QString ExtraiPrograma(const QString &zip, const QString &destino);

    static const QString ArquivoVersao;     // "Versao_Velquor.Cnf"
    static const QString ArquivoPacote;     // "NovoExe.zip" in the update folder
    static const QString ArquivoAssinatura; // "NovoExe.zip.sig" in the update folder
    static const QString PacoteLocal;       // "NovoExe.Zip" beside the program
    static const QString AssinaturaLocal;   // "NovoExe.Zip.sig" beside the program
    static const QString ProgramaNovo;      // "NovoExe.Exe", in the archive and beside the program
    static const QString Script;            // "Atualiza.sh"
    static const QString ChavePadrao;       // "velquor-update.pub"

    // The script lines of the two starts (paths quoted for the shell).
    QStringList LinhasCopia(const QString &pacote, const QString &assinatura) const;
    QStringList LinhasTroca() const;

private:
    Resultado primeiraPartida(const QString &pasta, const QString &pacote, const QString &versao);
    Resultado segundaPartida();
    bool executaScript(const QStringList &linhas);
    void aguarde(const QString &text);
    QString local(const QString &name) const;

    TFormBase *m_form;
    janelas::Leituras &m_leituras;
    QLabel *m_aguarde;
};
