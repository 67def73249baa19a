// An entry assembly for checking how the launcher starts the runtime. It reports, one item a line,
// what it finds, and exits with the status given as "--exit=N" (0 when none is given).
//
// Each line is a kind, a tab and fields separated by tabs; every field is the UTF-8 bytes of the
// value in lowercase hex, so that spaces, tabs, newlines and non-ASCII text survive unchanged.
//   arg <value>            one per argument, in order
//   cwd <path>
//   env <name> <value>     one per environment variable (none when the runtime cannot list them)
//   runtime <version>      the runtime version that new assemblies are built for
//   image-runtime <version> the runtime version this assembly was compiled for
//   cast <message>         the message of a failed cast (runtime options can change it)
//   open-files <limit>     the soft limit on open files, from /proc/self/limits
//   configuration <result>  "read", or the exception that reading the application's settings threw
//   foundation-threads <mode>  "multi" or "single": Foundation's threading mode, when Foundation is loaded
//   corlib <path>          the file the class library's core (mscorlib) was loaded from
// "--raise=N" raises signal N from native code after the report.
using System;
using System.Collections;
using System.Configuration;
using System.IO;
using System.Reflection;
using System.Reflection.Emit;
using System.Runtime.InteropServices;
using System.Text;

static class StartupProbe
{
    static string Hex(string value)
    {
        var builder = new StringBuilder();
        foreach (byte b in Encoding.UTF8.GetBytes(value))
            builder.Append(b.ToString("x2"));
        return builder.ToString();
    }

    static void Report(string kind, params string[] fields)
    {
        var line = new StringBuilder(kind);
        foreach (string field in fields)
            line.Append('\t').Append(Hex(field));
        Console.Out.WriteLine(line.ToString());
    }

    static string RuntimeVersion()
    {
        var name = new AssemblyName("StartupProbeDynamic");
        return AppDomain.CurrentDomain.DefineDynamicAssembly(name, AssemblyBuilderAccess.Run).ImageRuntimeVersion;
    }

    static string CastMessage()
    {
        object text = "text";
        try {
            return ((int)text).ToString();
        } catch (InvalidCastException e) {
            return e.Message;
        }
    }

    // Empty when the file cannot be read: the runtime's native helpers need the bundle's "config".
    static string OpenFilesLimit()
    {
        try {
            return OpenFilesLimitFrom(File.ReadAllLines("/proc/self/limits"));
        } catch (Exception e) {
            Console.Error.WriteLine("StartupProbe: cannot read the limits: " + e.GetType().Name);
            return "";
        }
    }

    static string OpenFilesLimitFrom(string[] lines)
    {
        foreach (string line in lines) {
            if (line.StartsWith("Max open files")) {
                string[] parts = line.Substring("Max open files".Length).Split(new[] { ' ' }, StringSplitOptions.RemoveEmptyEntries);
                return parts[0];
            }
        }
        return "";
    }

    // The runtime cannot list an environment holding a variable that is not UTF-8 text; the probe
    // says so and goes on, so that such a start can still be told apart from a failed one.
    static void ReportEnvironment()
    {
        try {
            foreach (DictionaryEntry variable in Environment.GetEnvironmentVariables())
                Report("env", (string)variable.Key, (string)variable.Value);
        } catch (Exception e) {
            Console.Error.WriteLine("StartupProbe: cannot list the environment: " + e.Message);
        }
    }

    [DllImport("libobjc.so.4")] static extern IntPtr objc_getClass(string name);
    [DllImport("libobjc.so.4")] static extern IntPtr sel_registerName(string name);
    [DllImport("libobjc.so.4")] static extern IntPtr objc_msg_lookup(IntPtr receiver, IntPtr selector);
    [DllImport("libc")] static extern int raise(int signal);
    delegate byte BoolMessage(IntPtr receiver, IntPtr selector);

    // Empty when the process has no Foundation (run by plain `mono`).
    static string FoundationThreading()
    {
        try {
            IntPtr thread = objc_getClass("NSThread");
            if (thread == IntPtr.Zero)
                return "";
            IntPtr selector = sel_registerName("isMultiThreaded");
            var message = (BoolMessage)Marshal.GetDelegateForFunctionPointer(objc_msg_lookup(thread, selector), typeof(BoolMessage));
            return message(thread, selector) != 0 ? "multi" : "single";
        } catch (Exception e) {
            Console.Error.WriteLine("StartupProbe: cannot ask Foundation: " + e.GetType().Name);
            return "";
        }
    }

    static string ReadConfiguration()
    {
        try {
            ConfigurationManager.AppSettings.Get("StartupProbe");
            return "read";
        } catch (Exception e) {
            return e.GetType().Name;
        }
    }

    static int Main(string[] args)
    {
        int status = 0;
        foreach (string arg in args) {
            Report("arg", arg);
            if (arg.StartsWith("--exit="))
                status = int.Parse(arg.Substring("--exit=".Length));
        }
        Report("cwd", Environment.CurrentDirectory);
        ReportEnvironment();
        Report("runtime", RuntimeVersion());
        Report("image-runtime", typeof(StartupProbe).Assembly.ImageRuntimeVersion);
        Report("cast", CastMessage());
        Report("open-files", OpenFilesLimit());
        Report("foundation-threads", FoundationThreading());
        Report("configuration", ReadConfiguration());
        Report("corlib", typeof(object).Assembly.Location);
        foreach (string arg in args) {
            if (arg.StartsWith("--raise=")) {
                Console.Out.Flush();
                raise(int.Parse(arg.Substring("--raise=".Length)));
            }
        }
        Console.Error.WriteLine("StartupProbe: finished with status " + status);
        return status;
    }
}
