using System;
using System.IO;

namespace Kestavo {
	// The bundle's Contents/Resources, found beside Contents/MonoBundle, where this assembly is:
	// the working directory is not relied on.
	public static class ResourceDirectory {
		public const string InterfaceFileName = "MainWindow.gorm";
		public const string StartPageName = "index.html";

		static string path;

		// Found once: the bundle does not move while the application runs.
		public static string Path {
			get {
				if (path != null)
					return path;
				string assemblyDirectory = System.IO.Path.GetDirectoryName (typeof (ResourceDirectory).Assembly.Location);
				string resources = System.IO.Path.GetFullPath (System.IO.Path.Combine (assemblyDirectory, "..", "Resources"));
				if (!RealPath.IsDirectory (resources))
					throw new DirectoryNotFoundException ("The bundle has no resources directory at '" + resources + "'.");
				return path = resources;
			}
		}

		public static string InterfaceFile => System.IO.Path.Combine (Path, InterfaceFileName);

		public static string StartPage => System.IO.Path.Combine (Path, StartPageName);

		public static string StartPageUrl => FileUrl.FromPath (StartPage);
	}
}
