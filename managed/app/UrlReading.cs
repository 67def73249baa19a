namespace Kestavo {
	// One URL as the toolkit's NSURL reads it: the parts the web view goes by when it loads.
	// ToolkitUrl fills it from a native NSURL.
	public sealed class UrlReading {
		public string Text { get; set; }        // absoluteString
		public string Scheme { get; set; }
		public string Host { get; set; }
		public string Path { get; set; }        // percent escapes decoded; ends at ';', '?' or '#'
		public string Parameters { get; set; }  // after ';'
		public string Query { get; set; }
		public string Fragment { get; set; }
		public string User { get; set; }
		public string Password { get; set; }
		public bool HasPort { get; set; }
		public bool IsRelative { get; set; }    // has a base URL
		public bool IsFileUrl { get; set; }
	}
}
