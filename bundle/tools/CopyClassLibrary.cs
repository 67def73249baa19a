// Copies into a bundle's managed-code directory every class-library assembly that the assemblies
// already there need, directly or through each other, from the system runtime's library directory.
//
// usage: CopyClassLibrary.exe <library dir> <managed-code dir> <always-copied name>...
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;

static class CopyClassLibrary
{
    // The first of the candidate files that exists, or null.
    static string FirstExisting(params string[] candidates)
    {
        foreach (string candidate in candidates) {
            if (File.Exists(candidate))
                return candidate;
        }
        return null;
    }

    static int Main(string[] args)
    {
        if (args.Length < 2) {
            Console.Error.WriteLine("usage: CopyClassLibrary.exe <library dir> <managed-code dir> <name>...");
            return 2;
        }
        string library = args[0];
        string bundle = args[1];
        var pending = new Queue<string>();
        var seen = new HashSet<string>(StringComparer.OrdinalIgnoreCase);
        for (int i = 2; i < args.Length; i++)
            pending.Enqueue(args[i]);
        foreach (string file in Directory.GetFiles(bundle)) {
            string extension = Path.GetExtension(file).ToLowerInvariant();
            if (extension == ".exe" || extension == ".dll")
                pending.Enqueue(AssemblyName.GetAssemblyName(file).Name);
        }
        while (pending.Count > 0) {
            string name = pending.Dequeue();
            if (!seen.Add(name))
                continue;
            string source = FirstExisting(Path.Combine(bundle, name + ".dll"), Path.Combine(bundle, name + ".exe"));
            if (source == null) {
                source = FirstExisting(Path.Combine(library, name + ".dll"), Path.Combine(library, "Facades", name + ".dll"));
                if (source == null) {
                    Console.Error.WriteLine("CopyClassLibrary: error: no assembly '" + name + "' in " + library);
                    return 1;
                }
                File.Copy(source, Path.Combine(bundle, name + ".dll"), true);
            }
            foreach (AssemblyName reference in Assembly.ReflectionOnlyLoadFrom(source).GetReferencedAssemblies())
                pending.Enqueue(reference.Name);
        }
        return 0;
    }
}
