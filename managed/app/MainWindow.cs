using System;

using AppKit;
using Foundation;
using ObjCRuntime;
using WebKit;

namespace Kestavo {
	// The application window, decoded from the interface file, with the web view as its outlet.
	[Register ("MainWindow")]
	public class MainWindow : NSWindow {
		WebView mainWebView;

		[Export ("initWithCoder:")]
		public MainWindow (NSCoder coder) : base (coder)
		{
			Console.WriteLine ("MainWindow: initWithCoder:");
		}

		// Binds a native window made through an initialiser this class does not export.
		public MainWindow (IntPtr handle) : base (handle)
		{
			Console.WriteLine ("MainWindow: bound to an existing native object");
		}

		[Export ("awakeFromNib")]
		public void AwakeFromNib ()
		{
			Console.WriteLine ("MainWindow: awakeFromNib");
		}

		[Export ("MainWebView")]
		public WebView MainWebView {
			get {
				Console.WriteLine ("MainWindow: MainWebView");
				return mainWebView;
			}
			set {
				Console.WriteLine ("MainWindow: setMainWebView: " + (value != null ? "connected" : "cleared"));
				mainWebView = value;
			}
		}
	}
}
