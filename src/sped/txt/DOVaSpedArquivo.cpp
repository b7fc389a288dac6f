/*
 * Drives the writing of one SPED text file through the block writers that a subclass supplies.
 * Shared settings are kept here and copied to the blocks at once, so they reach just the blocks
 * that exist at that moment. A run goes from abreArquivo, which attaches the blocks to one
 * temporary file, through block 0 and those after it, to writeBloco9, which commits the file.
 * Register counts gather as block 9 pairs along the way, so that block has to be written last.
 * salva wraps the writing so that success and failure end in the same cleared state.
 */
#include "sped/txt/DOVaSpedArquivo.h"

#include "platform/sys/ProgramDir.h"

#include <QDir>
#include <QSaveFile>

namespace
{
// Turns "C:\sped" into "C:/sped/", so a file name can be appended directly. An empty path would
// become "/", which is why SetPath refuses it beforehand.
QString comBarra(QString path)
{
    path.replace(u'\\', u'/');
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}
}

// The block settings wait for aplicaPadroes: blocos() is pure virtual here and the subclass's
// blocks do not exist yet.
TDOVaSPEDArquivo::TDOVaSPEDArquivo()
{
    m_txt.SetLinhasBuffer(1000);
    m_bloco9 = std::make_unique<sped::TBloco_9>();
    m_path = programdir::path();
}

// Cancels the file without detaching the blocks, because blocos() can no longer be called once the
// subclass part is destroyed.
TDOVaSPEDArquivo::~TDOVaSPEDArquivo()
{
    if (m_saida)
        m_saida->cancelWriting();
}

void TDOVaSPEDArquivo::aplicaPadroes()
{
    SetDelimitador(QStringLiteral("|"));
    SetReplaceDelimitador(false);
    SetCurMascara(QStringLiteral("#0.00"));
    SetTrimString(true);
}

void TDOVaSPEDArquivo::SetPath(const QString &value)
{
    const QString path = value.trimmed();
    if (path.isEmpty())
        erro(QStringLiteral("Campo não pode ser vazio!"));
    m_path = comBarra(path);
}

void TDOVaSPEDArquivo::SetArquivo(const QString &value)
{
    if (value == m_arquivo)
        return;
    QString v = value;
    v.replace(u'\\', u'/');
    // Without a slash the index is -1, so mid(0) takes the whole value as the name and the path
    // stays as it is.
    const qsizetype slash = v.lastIndexOf(u'/');
    const QString nome = v.mid(slash + 1);
    if (nome == u"." || nome == u"..")
        erro(QStringLiteral("Caminho ou nome do arquivo não informado!"));
    if (slash >= 0)
    {
        const QString pasta = v.left(slash + 1);
        if (QDir::isAbsolutePath(pasta))
            SetPath(pasta);
        else
        {
            // A relative folder stays inside the configured one.
            const QString base = QDir::cleanPath(m_path);
            const QString dentro = QDir::cleanPath(m_path + pasta);
            // With base "C:/sped", the folder "jan/" gives "C:/sped/jan" and passes, while
            // "../sped2/" gives "C:/sped2" and is refused. Comparing with the slash added is what
            // tells that sibling folder from a real subfolder.
            if (dentro != base && !dentro.startsWith(base + u'/'))
                erro(QStringLiteral("O arquivo deve ficar na pasta \"%1\": \"%2\"").arg(m_path, value));
            SetPath(dentro);
        }
    }
    // Set last, so a refused folder leaves the earlier name in place.
    m_arquivo = nome;
}

void TDOVaSPEDArquivo::SetDelimitador(const QString &value)
{
    if (value.isEmpty())
        erro(QStringLiteral("Campo não pode ser vazio!"));
    m_delimitador = value;
    for (TDOVaSPED *b : blocos())
        b->Delimitador = value;
}

void TDOVaSPEDArquivo::SetReplaceDelimitador(bool value)
{
    m_replaceDelimitador = value;
    for (TDOVaSPED *b : blocos())
        b->SetReplaceDelimitador(value);
}

void TDOVaSPEDArquivo::SetTrimString(bool value)
{
    m_trimString = value;
    for (TDOVaSPED *b : blocos())
        b->TrimString = value;
}

void TDOVaSPEDArquivo::SetCurMascara(const QString &value)
{
    if (value.isEmpty())
        erro(QStringLiteral("Campo não pode ser vazio! Para deixar sem mascara digite #"));
    m_curMascara = value;
    for (TDOVaSPED *b : blocos())
        b->CurMascara = value;
}

void TDOVaSPEDArquivo::SetOnError(const TErrorEvent &value)
{
    m_onError = value;
    m_txt.OnError = value;
    for (TDOVaSPED *b : blocos())
        b->OnError = value;
}

void TDOVaSPEDArquivo::SetDT_INI(const QDate &value)
{
    m_dtIni = value;
    for (TDOVaSPED *b : blocos())
        b->DT_INI = value;
    periodoMudou();
}

void TDOVaSPEDArquivo::SetDT_FIN(const QDate &value)
{
    m_dtFin = value;
    for (TDOVaSPED *b : blocos())
        b->DT_FIN = value;
    periodoMudou();
}

void TDOVaSPEDArquivo::abreArquivo()
{
    if (!m_dtIni.isValid())
        erro(QStringLiteral("Informe a data inicial das informações contidas no arquivo!"));
    if (!m_dtFin.isValid())
        erro(QStringLiteral("Informe a data final das informações contidas no arquivo!"));
    if (m_arquivo.trimmed().isEmpty() || m_path.trimmed().isEmpty())
        erro(QStringLiteral("Caminho ou nome do arquivo não informado!"));

    // The old file stays until the new one is complete.
    const QString nome = m_path + m_arquivo;
    m_txt.SetNomeArquivo(nome);
    m_txt.Conteudo.clear();
    descartaArquivo();
    // Held locally until it opens, so a failure leaves m_saida empty and the blocks detached.
    auto saida = std::make_unique<QSaveFile>(nome);
    if (!saida->open(QIODevice::WriteOnly))
        erro(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(nome, saida->errorString()));
    m_saida = std::move(saida);
    for (TDOVaSPED *b : blocos())
    {
        b->SetNomeArquivo(nome);
        b->SetLinhasBuffer(m_txt.LinhasBuffer());
        // Without this reset escreveBloco0 and writeBloco9 would return at once for a second file.
        b->Gravado = false;
        b->Conteudo.clear();
        b->AjustesTexto.clear();
        b->setOutput(m_saida.get());
    }
    m_ajustes.clear();
    m_bloco9->Registro9990()->QTD_LIN_9 = 0;
    m_bloco9->Registro9999()->QTD_LIN = 0;
    m_bloco9->Registro9900()->Clear();
}

void TDOVaSPEDArquivo::salva(const std::function<void()> &escreve)
{
    // Runs on both ways out. After a commit descartaArquivo finds no file left to cancel; after an
    // exception, or when block 9 was not reached, it drops the temporary one. The exception then
    // goes on to the caller.
    auto encerra = [this] {
        recolheAjustes();
        LimpaRegistros();
        m_txt.Conteudo.clear();
        m_inicializado = false;
        descartaArquivo();
    };
    try
    {
        escreve();
    }
    catch (...)
    {
        encerra();
        throw;
    }
    encerra();
}

void TDOVaSPEDArquivo::CancelaGeracao()
{
    LimpaRegistros();
    m_inicializado = false;
    descartaArquivo();
}

void TDOVaSPEDArquivo::LimpaRegistros()
{
    for (TDOVaSPED *b : blocos())
        b->LimpaRegistros();
    registrosRecriados();
}

void TDOVaSPEDArquivo::recolheAjustes()
{
    for (TDOVaSPED *b : blocos())
    {
        m_ajustes += b->AjustesTexto;
        b->AjustesTexto.clear();
    }
}

void TDOVaSPEDArquivo::concluiArquivo()
{
    if (!m_saida)
        return;
    if (!m_saida->commit())
    {
        // Built before descartaArquivo, which destroys m_saida and its error text with it.
        const QString message = QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                    .arg(m_saida->fileName(), m_saida->errorString());
        descartaArquivo();
        erro(message);
    }
    descartaArquivo();
}

void TDOVaSPEDArquivo::descartaArquivo()
{
    // Detached first, because the blocks hold a plain pointer to the device that reset() destroys.
    for (TDOVaSPED *b : blocos())
        b->setOutput(nullptr);
    if (m_saida)
    {
        // An uncommitted file is removed with its temporary name; the final name is never touched.
        m_saida->cancelWriting();
        m_saida.reset();
    }
}

void TDOVaSPEDArquivo::par(const QString &reg, int qtd)
{
    sped::TRegistro9900 *r = m_bloco9->Registro9900()->New();
    r->REG_BLC = reg;
    r->QTD_REG_BLC = qtd;
}

void TDOVaSPEDArquivo::paresAbertura(const TDOVaSPEDBloco &b, std::span<const char *const> contadores)
{
    par(b.Letra() + QLatin1String("001"), 1);
    if (b.IndMov() == 0)
        paresContados(b, contadores);
}

void TDOVaSPEDArquivo::paresContados(const TDOVaSPEDBloco &b, std::span<const char *const> contadores)
{
    for (const char *reg : contadores)
    {
        const QString code = QLatin1String(reg);
        if (const int qtd = b.Contador(code); qtd > 0)
            par(code, qtd);
    }
}

void TDOVaSPEDArquivo::writeBloco9()
{
    // A repeated call must neither add the pairs again nor commit twice.
    if (m_bloco9->Gravado)
        return;
    WriteRegistro9001();
    WriteRegistro9900();
    WriteRegistro9990();
    WriteRegistro9999();
    descarrega(*m_bloco9);
    concluiArquivo();
}

void TDOVaSPEDArquivo::escreveBloco0(TDOVaSPED &bloco0, const std::function<void()> &registros)
{
    if (bloco0.Gravado)
        return;
    if (!m_inicializado)
        erro(QStringLiteral("Métodos \"IniciaGeracao\" não foi executado"));
    registros();
    descarrega(bloco0);
}

void TDOVaSPEDArquivo::descarrega(TDOVaSPED &b, bool gravado)
{
    // The content is emptied once it is written, so a block left open for a further pass does not
    // send the same lines again.
    b.WriteBuffer();
    b.Conteudo.clear();
    b.Gravado = gravado;
}

void TDOVaSPEDArquivo::WriteRegistro9001()
{
    par(QStringLiteral("9001"), 1);
    m_bloco9->WriteRegistro9001();
}

// The count is read before par adds the new pair. With 9001 and three other types already paired
// it is 4, so 9900 gets 4 + 1 + 2 = 7, the number of pairs once 9990 and 9999 are in.
void TDOVaSPEDArquivo::WriteRegistro9900()
{
    // The 9900 line of 9900 counts every 9900 line: those before it, itself, and those of 9990 and 9999.
    par(QStringLiteral("9900"), m_bloco9->Registro9900()->Count() + 1 + 2);
    par(QStringLiteral("9990"), 1);
    par(QStringLiteral("9999"), 1);
    m_bloco9->WriteRegistro9900();
}

void TDOVaSPEDArquivo::WriteRegistro9990()
{
    m_bloco9->WriteRegistro9990();
}

void TDOVaSPEDArquivo::WriteRegistro9999()
{
    // Adds to the value already there, which is why abreArquivo sets it to 0: with 120 lines
    // before block 9 and 12 in QTD_LIN_9 it grows by 132.
    m_bloco9->Registro9999()->QTD_LIN += linhasAntesDo9() + m_bloco9->Registro9990()->QTD_LIN_9;
    m_bloco9->WriteRegistro9999();
}
