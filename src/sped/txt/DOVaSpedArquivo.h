#pragma once

#include "sped/txt/DOVaSpedBloco.h"
#include "sped/txt/DOVaSpedBloco_9.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

class QSaveFile;

// What both SPED text files do alike: the settings every block shares, the folder and file name, the file written
// under a temporary name in its folder and renamed only when block 9 is complete (a failure leaves the previous
// file as it was), the block 9 pairs and total, and the clearing of every register after each file.
class TDOVaSPEDArquivo
{
public:
    virtual ~TDOVaSPEDArquivo();
    TDOVaSPEDArquivo(const TDOVaSPEDArquivo &) = delete;
    TDOVaSPEDArquivo &operator=(const TDOVaSPEDArquivo &) = delete;

    const QString &Path() const { return m_path; }
    void SetPath(const QString &value);
    const QString &Arquivo() const { return m_arquivo; }
    // A folder part sets Path; a relative one is taken inside the current Path and may not leave it.
    void SetArquivo(const QString &value);
    int LinhasBuffer() const { return m_txt.LinhasBuffer(); }
    void SetLinhasBuffer(int value) { m_txt.SetLinhasBuffer(value); }
    const QString &Delimitador() const { return m_delimitador; }
    void SetDelimitador(const QString &value);
    bool ReplaceDelimitador() const { return m_replaceDelimitador; }
    void SetReplaceDelimitador(bool value);
    bool TrimString() const { return m_trimString; }
    void SetTrimString(bool value);
    const QString &CurMascara() const { return m_curMascara; }
    void SetCurMascara(const QString &value);
    const TErrorEvent &OnError() const { return m_onError; }
    void SetOnError(const TErrorEvent &value);
    const QDate &DT_INI() const { return m_dtIni; }
    void SetDT_INI(const QDate &value);
    const QDate &DT_FIN() const { return m_dtFin; }
    void SetDT_FIN(const QDate &value);

    bool Inicializado() const { return m_inicializado; }
    TSpedLinhas &Conteudo() { return m_txt.Conteudo; }
    // Text values of the last file whose delimiter or line breaks were replaced.
    const QStringList &AjustesTexto() const { return m_ajustes; }

    sped::TBloco_9 &Bloco_9() { return *m_bloco9; }

    void CancelaGeracao();
    void LimpaRegistros();

    void WriteRegistro9001();
    void WriteRegistro9900();
    void WriteRegistro9990();
    void WriteRegistro9999();

protected:
    TDOVaSPEDArquivo();

    // Every block of the file, 0 to 9 in file order.
    virtual std::vector<TDOVaSPED *> blocos() const = 0;
    // Raises the file's own error type.
    [[noreturn]] virtual void erro(const QString &message) const = 0;
    // Copies the period into the file's header register.
    virtual void periodoMudou() {}
    // Lines of the blocks before block 9, for the 9999 total.
    virtual int linhasAntesDo9() const = 0;
    // After every block's registers were created anew.
    virtual void registrosRecriados() {}

    // The settings a new component starts with; called once the blocks exist.
    void aplicaPadroes();
    // The period and name errors, then the temporary file opened and every block attached to it, emptied and
    // its block 9 counters reset. Does not mark the file started.
    void abreArquivo();
    void checa(bool condicao, const QString &message) { m_txt.Check(condicao, message); }
    // Runs the writing, then clears every register and discards an unfinished file, also when it fails.
    void salva(const std::function<void()> &escreve);
    void par(const QString &reg, int qtd);
    // X001 of a block between 0 and 9, then when it carries data its counters above 0 in the given order.
    void paresAbertura(const TDOVaSPEDBloco &b, std::span<const char *const> contadores);
    // The counters above 0 of a block, in the given order.
    void paresContados(const TDOVaSPEDBloco &b, std::span<const char *const> contadores);
    // Block 0, once and first: refused while the file is not started; `registros` writes its lines and pairs.
    void escreveBloco0(TDOVaSPED &bloco0, const std::function<void()> &registros);
    // A block's lines go to the file; the block is written, or stays open for a further pass.
    static void descarrega(TDOVaSPED &b, bool gravado = true);
    // The four registers of block 9, then the file takes its name.
    void writeBloco9();
    // Detaches the blocks and removes an unfinished file; the final name is never touched. A subclass calls it in
    // its destructor, while its blocks still exist.
    void descartaArquivo();

    TDOVaTXTClass m_txt;
    bool m_inicializado = false;

private:
    void concluiArquivo();
    void recolheAjustes();

    QString m_arquivo;
    TErrorEvent m_onError;
    QDate m_dtIni, m_dtFin;
    QString m_path;
    QString m_delimitador;
    bool m_replaceDelimitador = false;
    bool m_trimString = false;
    QString m_curMascara;
    QStringList m_ajustes;
    std::unique_ptr<sped::TBloco_9> m_bloco9;
    std::unique_ptr<QSaveFile> m_saida;
};
