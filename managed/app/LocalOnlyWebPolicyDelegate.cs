using System;

using Foundation;
using ObjCRuntime;
using WebKit;

namespace Kestavo {
	// The web view's policy delegate: decides every navigation and every new window.
	[Register ("Kestavo_LocalOnlyWebPolicyDelegate")]
	public class LocalOnlyWebPolicyDelegate : NSObject {
		[Export ("init")]
		public LocalOnlyWebPolicyDelegate () : base ()
		{
			Console.WriteLine ("LocalOnlyWebPolicyDelegate: init");
		}

		public LocalOnlyWebPolicyDelegate (IntPtr handle) : base (handle)
		{
			Console.WriteLine ("LocalOnlyWebPolicyDelegate: bound to an existing native object");
		}

		[Export ("webView:decidePolicyForNavigationAction:request:frame:decisionListener:")]
		public void DecidePolicyForNavigation (WebView webView, NSDictionary actionInformation, NSUrlRequest request, WebFrame frame, IWebPolicyDecisionListener decisionListener)
		{
			Console.WriteLine ("LocalOnlyWebPolicyDelegate: decidePolicyForNavigationAction");
		}

		[Export ("webView:decidePolicyForNewWindowAction:request:newFrameName:decisionListener:")]
		public void DecidePolicyForNewWindow (WebView webView, NSDictionary actionInformation, NSUrlRequest request, string newFrameName, IWebPolicyDecisionListener decisionListener)
		{
			Console.WriteLine ("LocalOnlyWebPolicyDelegate: decidePolicyForNewWindowAction");
		}
	}
}
